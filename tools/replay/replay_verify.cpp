/*
 * Implements verify. Data_Refusal compares the replay's recorded data digest with the digest of
 * the folder's data files, and main calls it first and only verifies when it returns nothing.
 * Verify_Replay then loads that folder, re-runs the replay with the in-game help's hint hooks, and
 * prints each level's outcome followed by either the total or the first difference.
 */
#include "replay_verify.h"

#include "common/command_words.h"
#include "replay/data_digest.h"
#include "replay/replay_rerun.h"
#include "replay/state_digest.h"
#include "replay_options.h"
#include "screens/in_game_help.h"

namespace {
std::string Outcome_Line(const LevelOutcome& o) {
  return "level " + std::to_string(o.level) + ", " + Mode_Word(o.mode) + ", " + Difficulty_Word(o.difficulty) +
         ": score " + std::to_string(o.score) + " (level points " + std::to_string(o.level_score) +
         "), knights saved " + std::to_string(o.knights_saved) + ", " + Ending_Word(o.ending) + ", " +
         std::to_string(o.frames) + " frames\n";
}

std::string Total_Line(const std::vector<LevelOutcome>& outcomes) {
  std::uint64_t frames = 0;
  // Frames are summed over all levels.
  for (const LevelOutcome& o : outcomes) frames += o.frames;
  // The last outcome's score is taken as the game score rather than a sum over levels; with no
  // outcomes the score is 0.
  const std::int32_t score = outcomes.empty() ? 0 : outcomes.back().score;
  return "total: game score " + std::to_string(score) + ", " + std::to_string(outcomes.size()) +
         (outcomes.size() == 1 ? " level, " : " levels, ") + std::to_string(frames) + " frames\n";
}
}  // namespace

std::optional<std::string> Data_Refusal(const ReplayFile& replay, const std::string& folder) {
  const std::optional<std::uint64_t> ours = Game_Data_Digest(folder);
  if (!ours) return "the level data in " + folder + " (levels.dat, pieces1.dat, pieces2.dat) cannot be read";
  if (*ours != replay.data_digest)
    return "the replay was recorded with other level data (its digest " + Digest_Text(replay.data_digest) +
           ", the data in " + folder + " has " + Digest_Text(*ours) + ")";
  return std::nullopt;
}

int Verify_Replay(const ReplayFile& replay, const std::string& folder, std::ostream& out) {
  Load_Rerun_Data(folder);
  // The hint hooks are passed in so that a replay recorded with hints on makes the same hint
  // choices when re-run.
  const RerunReport report = Rerun_Replay(replay, Select_Hint, Serve_Hint_Bubble);
  for (const LevelOutcome& outcome : report.outcomes) out << Outcome_Line(outcome);
  // The lines of the levels that did re-run are printed before the difference line, and the total
  // line is left out.
  if (!report.same) {
    out << "differs: " << report.difference << "\n";
    return kReplayDiffers;
  }
  out << Total_Line(report.outcomes);
  return kReplaySame;
}
