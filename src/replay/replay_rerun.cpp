/*
 * Loads the level and piece data into a freshly reset game state. Rerun_Replay then drives a
 * ReplayRunner over a HeadlessReplayHost, calling the host after each frame, and gathers the
 * match, the outcomes and the first difference into a RerunReport.
 */
#include "replay/replay_rerun.h"

#include "core/app_state.h"
#include "game/level_file.h"
#include "game/levels.h"
#include "game/piece_file.h"
#include "replay/headless_host.h"

void Load_Rerun_Data(const std::string& folder) {
  Reset_App_State();
  Options.SoundOn = false;
  Load_Pieces(folder + "/pieces1.dat", folder + "/pieces2.dat");
  Load_Levels(folder + "/levels.dat");
}

RerunReport Rerun_Replay(const ReplayFile& replay, void (*select_hint)(), void (*serve_hint_bubble)()) {
  HeadlessReplayHost host;
  ReplayRunner runner(replay, host.Hooks(select_hint, serve_hint_bubble));
  runner.after_frame = [&host] { host.Frame_Passed(); };
  RerunReport report;
  // Check_Result runs only when every level re-ran without a difference.
  report.same = runner.Run_All() && runner.Check_Result();
  report.outcomes = runner.Outcomes();
  report.difference = runner.Difference();
  if (!report.outcomes.empty()) {
    const LevelOutcome& last = report.outcomes.back();
    // Judged from the last outcome alone; for example, a loss whose outcome shows 0 lives counts
    // as the game ending.
    report.game_ended = (last.ending == LevelEnding::Won && last.level == kLevelCount) ||
                        (last.ending == LevelEnding::Lost && last.lives <= 0);
  }
  return report;
}
