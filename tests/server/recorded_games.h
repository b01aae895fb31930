// Whole games the auto-player records (brivale-bot --record DIR --game), for
// the tests of the replays' verification, and what the tests make of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "replay/replay_file.h"
#include "support/tap_streams.h"

namespace hofd_test {

// The bytes of the replay of one whole Normal game from seed 1, recorded into
// `folder` by the brivale-bot of `bin` ("arcade": a game it completes;
// "adventure": a game that ends when its last life is lost). Empty, with
// `error` set, when that fails.
std::vector<std::uint8_t> Record_Whole_Game(const std::string& bin, const std::string& folder, const std::string& mode,
                                            std::string& error);

// The two whole games above, recorded once per test program into a folder
// of their own that lives as long as the program: `completed` the Arcade
// game, `game_over` the Adventure game; `error` says why when one failed.
struct WholeGames {
  std::vector<std::uint8_t> completed, game_over;
  std::string error;
};
const WholeGames& Recorded_Whole_Games(const std::string& bin);

// The replay of `bytes`; a test failure, and an empty replay, when they
// cannot be read.
ReplayFile Decoded(const std::vector<std::uint8_t>& bytes);

// The replay with its first level begun by idle frames (its first frame's
// inputs again) up to the reader's limit for a level. In an Adventure game,
// where no clock runs out, its re-run takes many seconds before it differs.
ReplayFile Inflated_With_Idle_Frames(ReplayFile replay);

}  // namespace hofd_test
