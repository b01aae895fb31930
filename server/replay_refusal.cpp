/*
 * Decides whether a decoded replay may go on to its re-run by testing, in a fixed order, its game
 * id, its level-data digest, that it holds the whole game, and then its four end values against
 * the stored result. The first failing test gives the refusal. Only the whole-game test leaves the
 * result as it was, and reasons built from values pass through One_Line.
 */
#include "server/replay_refusal.h"

#include <vector>

namespace hofd {

std::string One_Line(std::string text) {
  constexpr std::size_t kMost = 300;
  // Cutting comes first, so a long text loses its tail before its control bytes are replaced;
  // bytes of 0x80 and above are kept as they are.
  if (text.size() > kMost) text.resize(kMost);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return text;
}

std::string Unreadable_Reason(const std::string& error) { return One_Line("the replay cannot be read: " + error); }

std::optional<ReplayRefusal> Refuse_Replay(const ReplayFile& replay, const ExpectedResult& expected,
                                           std::uint64_t data_digest) {
  if (replay.game_id != expected.game) return ReplayRefusal{"it belongs to another game id"};
  if (replay.data_digest != data_digest) return ReplayRefusal{"it was made with other level data"};
  if (replay.starts_from_save || !replay.result.finished)
    return ReplayRefusal{"it does not hold the whole game", false};
  std::vector<std::string> differing;
  if (replay.result.score != expected.score) differing.push_back("score");
  if (replay.result.level != expected.level) differing.push_back("level");
  if (replay.mode != expected.mode) differing.push_back("mode");
  if (replay.difficulty != expected.difficulty) differing.push_back("difficulty");
  // All four values are compared before refusing, so the reason names every field that differs.
  if (differing.empty()) return std::nullopt;
  std::string which;
  for (std::size_t i = 0; i < differing.size(); ++i)
    which += (i == 0 ? "" : i + 1 == differing.size() ? " and " : ", ") + differing[i];
  return ReplayRefusal{One_Line("its end differs from the uploaded " + which + ": the replay ends with score " +
                                std::to_string(replay.result.score) + " on level " +
                                std::to_string(replay.result.level) + ", mode " + std::to_string(replay.mode) +
                                ", difficulty " + std::to_string(replay.difficulty))};
}

}  // namespace hofd
