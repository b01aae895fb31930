/*
 * Builds the text that `brivale-replay info` prints. Replay_Info writes the header lines in a
 * fixed order, then one line per recorded level from Level_Line, which joins the start, end, frame
 * and size texts. Start_Text loads each level's saved-game bytes into the game's shared globals
 * (SavedGamePresent, Game) and reads score and lives back from them, so each call overwrites the
 * game state that was there. Nothing here fails: a damaged part becomes words in the text.
 */
#include "replay_info.h"

#include "common/command_words.h"
#include "game/game_state.h"
#include "persist/saved_game.h"
#include "replay/state_digest.h"
#include "replay/tap_stream.h"

namespace {
const char* Yes_No(bool yes) { return yes ? "yes" : "no"; }

std::string Digest_Line(const ReplayFile& replay, std::optional<std::uint64_t> ours) {
  std::string line = "data digest: " + Digest_Text(replay.data_digest);
  // An empty `ours` means the local data files could not be read, and that is reported as such
  // rather than as a mismatch.
  if (!ours) return line + ", this game's data cannot be read\n";
  if (*ours == replay.data_digest) return line + ", matches this game's data\n";
  return line + ", differs from this game's data (" + Digest_Text(*ours) + ")\n";
}

std::string Result_Line(const ReplayGameResult& r) {
  // An unfinished game has no meaningful level, score or lives, so only "not ended" is written.
  if (!r.finished) return "result: not ended\n";
  std::string line = r.completed ? "result: completed" : "result: game over";
  return line + " on level " + std::to_string(r.level) + ", score " + std::to_string(r.score) + ", lives " +
         std::to_string(r.lives) + "\n";
}

// "start score 0, lives 3" from the saved-game record the level starts from.
std::string Start_Text(const ReplayLevel& level) {
  // The flag is cleared first so that a flag left over from an earlier level cannot make a
  // wrong-sized or unreadable record look loaded. The load is only tried when the record is
  // exactly kSavedGameSize bytes long.
  SavedGamePresent = false;
  if (level.start.size() == kSavedGameSize) Load_Saved_Game_Bytes(level.start);
  if (!SavedGamePresent) return "start state damaged";
  return "start score " + std::to_string(Game.Score) + ", lives " + std::to_string(Game.Lives);
}

std::string End_Text(const ReplayLevelEnd& end) {
  std::string text = std::string("end ") + Ending_Word(end.ending);
  // With no ending recorded, only the ending word is printed and the score and counts are left
  // out.
  if (end.ending == LevelEnding::None) return text;
  return text + " with score " + std::to_string(end.score) + " (level points " + std::to_string(end.level_score) +
         "), knights saved " + std::to_string(end.knights_saved) + ", lives " + std::to_string(end.lives);
}

std::string Frames_Text(const ReplayLevel& level) {
  // A negative count is how Count_Frames reports an input stream it could not parse.
  const long frames = Count_Frames(level.inputs);
  if (frames < 0) return "inputs damaged";
  std::string text = std::to_string(frames) + " frames";
  // Frames counted from the inputs are checked against the frames that the level's end recorded.
  // For example, 120 counted and 118 recorded gives "120 frames (its end says 118)".
  if (std::uint64_t(frames) != level.end.frames) text += " (its end says " + std::to_string(level.end.frames) + ")";
  return text;
}

std::string Level_Line(const ReplayLevel& level) {
  // "raw" is the start record's bytes plus the input bytes, printed beside the stored packed size.
  return "level " + std::to_string(level.level) + ", " + Mode_Word(level.mode) + ", " +
         Difficulty_Word(level.difficulty) + ": seed " + std::to_string(level.seed) + ", " + Start_Text(level) +
         ", " + End_Text(level.end) + ", " + Frames_Text(level) + ", " + std::to_string(level.packed_size) +
         " bytes packed, " + std::to_string(level.start.size() + level.inputs.size()) + " raw\n";
}
}  // namespace

std::string Replay_Info(const ReplayFile& replay, std::optional<std::uint64_t> our_digest) {
  std::string text = "format: " + std::to_string(replay.format) + "\n";
  text += "game version: " + replay.game_version + "\n";
  text += Digest_Line(replay, our_digest);
  text += "game id: " + std::to_string(replay.game_id) + "\n";
  text += std::string("mode: ") + Mode_Word(replay.mode) + "\n";
  text += std::string("difficulty: ") + Difficulty_Word(replay.difficulty) + "\n";
  text += std::string("starts from a saved game: ") + Yes_No(replay.starts_from_save) + "\n";
  text += Result_Line(replay.result);
  text += "levels: " + std::to_string(replay.levels.size()) + "\n";
  for (const ReplayLevel& level : replay.levels) text += Level_Line(level);
  return text;
}
