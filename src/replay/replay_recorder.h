// Recording in the window: every level played is added to the game's replay
// as it is played. The screens call the recorder where a level is set up or
// a saved level is continued; the loop's input tap does the rest.
#pragma once

#include <optional>
#include <string>

#include "replay/replay_file.h"

// What the recorder tells the one who keeps the files.
struct RecorderEvents {
  // The game ended (level 36 won, or the last life lost): its replay is whole.
  void (*Game_Ended)(const ReplayFile& replay) = nullptr;
  // The replay kept with the saved game of the current player and mode.
  std::optional<ReplayFile> (*Kept_Replay)() = nullptr;
};
extern RecorderEvents Recorder_Events;

// Turns recording on: the loop's input tap records from now on. `data_digest`
// identifies the level and piece data the game plays with.
void Start_Recording(std::uint64_t data_digest, const std::string& game_version);
// Turns it off and forgets the game being recorded (tests, shutdown).
void Stop_Recording();
bool Recording();

// A level the game sets up to play from its start (a new level, a level tried
// again, the level due after a game over): records the state the level starts
// from, seeds the rules' generator afresh and sets the level up.
// `seed` chooses the seed (the auto-player's games are repeatable); by
// default a fresh one is drawn.
void Begin_Recorded_Level(std::optional<std::uint64_t> seed = std::nullopt);
// The seed the next level set up takes, once (brivale-play --seed).
void Choose_Next_Level_Seed(std::uint64_t seed);

// A saved game's level goes on (the saved game was just read). The replay
// kept with it (Recorder_Events.Kept_Replay) goes on from where the game was saved when it
// belongs to this game and level; otherwise a new replay starts here, marked
// as starting from a saved game. Forgets what only lived in memory, puts the
// level back on the board and seeds the rules' generator afresh.
void Continue_Recorded_Level();

// The state a continued level starts from: only what its saved-game record
// holds, the level put back on the board. The game and a re-run both do this.
void Settle_Continued_Level();

// The replay of the game being played (or last played); nothing before the
// first level.
const ReplayFile* Current_Replay();
