#include "bot_run.h"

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
  if (Write_File_Atomic(path, data, size)) return true;
  err << "brivale-bot: the " << what << " cannot be written to " << path << "\n";
  return false;
}

// The plot as the Markdown page refers to it: relative to the page's folder.
std::string Picture_For_Page(const std::string& plot, const std::string& page) {
  if (plot.empty()) return "";
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path folder = fs::absolute(page, ec).parent_path();
  fs::path relative = fs::absolute(plot, ec).lexically_relative(folder);
  return relative.empty() ? plot : relative.generic_string();
}
}  // namespace

int Run_Bot(const std::vector<std::string>& args, const BotGames& games, std::ostream& out, std::ostream& err,
            bool err_is_terminal) {
  std::string error;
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
  const std::string data = options->data.empty() ? Executable_Folder() : options->data;
  if (!games.load(data, error)) {
    err << "brivale-bot: " << error << "\n";
    return 2;
  }

  ProgressDisplay display(err, err_is_terminal);
  SweepProgress progress;
  if (!options->quiet) progress = [&](int done, int total, double elapsed) { display.Update(done, total, elapsed); };
  const SweepResult result = Run_Sweep(options->plan, games.play, progress);
  display.Finish();
  for (const std::string& failure : result.worker_failures) err << "brivale-bot: " << failure << "\n";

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
  out << Sweep_Summary(result);
  return status;
}
