#include "server/validation.h"

#include <string>

#include "common/player_name.h"
#include "server/level_points.h"

namespace hofd {
namespace {
Judgement Refused(int status, std::string reason) { return {std::nullopt, {status, std::move(reason)}}; }
}  // namespace

// The score uploaded is the game's total, and a game that ends on level L has
// played levels 1..L at most, each once for the points it keeps (a lost
// level's points are taken back; after a game over the game goes on from the
// level reached with 0 points). The difficulty is chosen once per game.
std::int64_t Score_Ceiling(int mode, int difficulty, int level) {
  if (mode < 0 || mode >= hof::kModes || difficulty < 0 || difficulty > 2 || level < 1 || level > kLevels) return 0;
  std::int64_t sum = 0;
  for (int n = 1; n <= level; ++n) sum += kLevelPoints[std::size_t(mode)][std::size_t(difficulty)][std::size_t(n)];
  return sum;
}

Judgement Judge_Upload(std::string_view body) {
  if (body.size() > hof::kMostBody) return Refused(413, "the upload is longer than 1024 bytes");
  hof::ParsedUpload parsed = hof::Parse_Upload(body);
  if (!parsed.upload) return Refused(400, parsed.refusal);
  const hof::Upload& u = *parsed.upload;
  if (u.version != hof::kVersionTag) return Refused(422, "unknown version tag");
  if (u.mode < 0 || u.mode >= hof::kModes) return Refused(422, "the game type is not 0 or 1");
  if (u.difficulty < 0 || u.difficulty > 2) return Refused(422, "the difficulty is not 0, 1 or 2");
  if (u.level < 1 || u.level > kLevels) return Refused(422, "the level is not within 1..36");
  if (u.score < 0 || u.score > Score_Ceiling(u.mode, u.difficulty, u.level)) return Refused(422, "the score is out of range for that level");
  if (!hof::Check_Code_Matches(u.score, u.code)) return Refused(422, "the check code does not match the score");
  const std::string name = Trim_Spaces(u.name);
  if (!Valid_Name(name)) return Refused(422, "the name is empty, too long or holds a character a name cannot have");
  Result r;
  r.name = name;
  r.score = u.score;
  r.player = u.player;
  r.game = u.game;
  r.mode = u.mode;
  r.level = u.level;
  r.difficulty = u.difficulty;
  return {r, {}};
}

}  // namespace hofd
