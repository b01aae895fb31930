/*
 * Turns the command line into one sweep run: options are read, the level data is loaded, the play
 * function is chosen and, with --record, wrapped so that each game also writes its replay, and
 * then Run_Sweep plays the plan. The results go out as CSV, a plot, a Markdown table and a
 * summary. The helpers serve Run_Bot only: Write_Output reports failed writes, Picture_For_Page
 * places the plot for the page, and Recording names and writes the replays. The data must load
 * before any game is played, and the replay folder must exist before the sweep starts.
 */
#include "bot_run.h"

#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/files.h"
#include "sweep_csv.h"
#include "sweep_options.h"
#include "sweep_plot.h"
#include "sweep_progress.h"
#include "sweep_report.h"

namespace {
bool Write_Output(const std::string& path, const std::string& what, const void* data, std::size_t size,
                  std::ostream& err) {
  // On failure the message names what was lost and where, and the caller sets status 1 but still
  // goes on to the other outputs.
  if (Write_File_Atomic(path, data, size)) return true;
  err << "brivale-bot: the " << what << " cannot be written to " << path << "\n";
  return false;
}

// The plot as the Markdown page refers to it: relative to the page's folder.
std::string Picture_For_Page(const std::string& plot, const std::string& page) {
  // With no plot there is no picture path. Otherwise both paths are made absolute and the plot is
  // taken relative to the page's folder: page out/r.md and plot out/img/p.png give img/p.png. When
  // no relative path comes out, the plot path is used as given.
  if (plot.empty()) return "";
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path folder = fs::absolute(page, ec).parent_path();
  fs::path relative = fs::absolute(plot, ec).lexically_relative(folder);
  return relative.empty() ? plot : relative.generic_string();
}

// "level07-normal-adventure-seed3.brivale-replay", or for a whole game
// "game-normal-adventure-seed3.brivale-replay".
std::string Replay_File_Name(const BotGameSetup& setup, bool whole_game) {
  char level[16];
  // %02d pads the level to two digits, so level 7 gives level07.
  std::snprintf(level, sizeof level, "level%02d", setup.level);
  return std::string(whole_game ? "game" : level) + "-" + Difficulty_Word(setup.difficulty) + "-" +
         Mode_Word(setup.mode) + "-seed" + std::to_string(setup.seed) + ".brivale-replay";
}

// `play` with the game recorded and its replay written into `folder` by the
// process that played it; a replay not written is marked in the result.
PlayFunction Recording(const PlayFunction& play, const BotGames& games, const std::string& folder, bool whole_game) {
  // The lambda captures by value, so it does not depend on Run_Bot's locals.
  return [play, replay_bytes = games.replay_bytes, folder, whole_game](const BotGameSetup& setup) {
    BotGameSetup recorded = setup;
    recorded.record = true;
    BotGameResult result = play(recorded);
    // The bytes are read straight after play, in the same call, because replay_bytes gives the
    // replay of the game just played.
    const std::vector<std::uint8_t> bytes = replay_bytes();
    // The name comes from the caller's setup; the recorded copy differs from it only in `record`.
    const std::string path = (std::filesystem::path(folder) / Replay_File_Name(setup, whole_game)).string();
    // Getting no bytes and failing the write both mark the replay as lost.
    result.replay_lost = bytes.empty() || !Write_File_Atomic(path, bytes);
    return result;
  };
}
}  // namespace

int Run_Bot(const std::vector<std::string>& args, const BotGames& games, std::ostream& out, std::ostream& err,
            bool err_is_terminal) {
  std::string error;
  // hardware_concurrency may return 0 when it cannot tell, so at least one core is passed on.
  const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
  std::optional<SweepOptions> options = Read_Sweep_Options(args, cores, error);
  if (!options) {
    err << "brivale-bot: " << error << "\n";
    return 2;
  }
  if (options->help) {
    out << Sweep_Usage();
    return 0;
  }
  // With no data folder given, the files are read from the executable's own folder.
  const std::string data = options->data.empty() ? Executable_Folder() : options->data;
  if (!games.load(data, error)) {
    err << "brivale-bot: " << error << "\n";
    return 2;
  }

  // With --game, each entry of the plan is played as a whole game rather than as one level.
  PlayFunction play = options->whole_games ? games.play_game : games.play;
  if (!options->record.empty()) {
    std::error_code ec;
    // The error from create_directories is ignored and is_directory decides, so a folder that
    // already exists passes.
    std::filesystem::create_directories(options->record, ec);
    if (!std::filesystem::is_directory(options->record, ec)) {
      err << "brivale-bot: the replay folder " << options->record << " cannot be made\n";
      return 1;
    }
    // The wrapping comes after the folder check, so no worker writes into a folder that could not
    // be made.
    play = Recording(play, games, options->record, options->whole_games);
  }

  ProgressDisplay display(err, err_is_terminal);
  SweepProgress progress;
  if (!options->quiet) progress = [&](int done, int total, double elapsed) { display.Update(done, total, elapsed); };
  const SweepResult result = Run_Sweep(options->plan, play, progress);
  display.Finish();
  // Worker failures are reported but do not change the exit status.
  for (const std::string& failure : result.worker_failures) err << "brivale-bot: " << failure << "\n";

  // Each output is still tried after an earlier one fails, and any failure gives status 1.
  int status = 0;
  if (!options->csv.empty()) {
    const std::string csv = Sweep_Csv(result);
    if (!Write_Output(options->csv, "CSV", csv.data(), csv.size(), err)) status = 1;
  }
  if (!options->plot.empty()) {
    const std::vector<std::uint8_t> png = Sweep_Plot_Png(result);
    if (!Write_Output(options->plot, "plot", png.data(), png.size(), err)) status = 1;
  }
  if (!options->markdown.empty()) {
    const std::string md = Sweep_Markdown(result, Picture_For_Page(options->plot, options->markdown));
    if (!Write_Output(options->markdown, "table", md.data(), md.size(), err)) status = 1;
  }
  if (result.replays_lost > 0) {
    err << "brivale-bot: " << result.replays_lost << (result.replays_lost == 1 ? " replay" : " replays")
        << " could not be written to " << options->record << "\n";
    status = 1;
  }
  out << (options->whole_games ? Games_Summary(result) : Sweep_Summary(result));
  if (!options->record.empty())
    out << "replays written to " << options->record << ": " << result.games_played - result.replays_lost << "\n";
  return status;
}
