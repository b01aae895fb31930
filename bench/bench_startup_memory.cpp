// Start-up time and the program's own memory, under a private Xvfb.
//
// Start-up: the real program is launched a few times with fresh settings and
// data (SDL's silent sound device, so that music and samples are loaded and
// mixed as with a sound card). It writes its milestones to a trace file
// (BRIVALE_STARTUP_TRACE, the monotonic clock this program reads too); the
// figure is the time from launch to the first frame of the menu handed to the
// display, less the time the loading screen was only held up for its 1.5 s
// minimum. That wait is measured, not assumed: when the loading work takes
// longer than the minimum, nothing is taken off.
//
// Memory: the anonymous resident memory of the program (RssAnon in
// /proc/PID/status: its heap, stacks and private data, not the mapped
// libraries and files) on the menu, and at its highest during a late level
// with pieces moving (brivale-play).
//
//   bench_startup_memory [--runs N] [--level L] [--seconds S]
//   (BRIVALE_BUILD_DIR: the build folder, default .)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_support.h"
#include "e2e/x_session.h"

namespace {
constexpr double kGoalStartupMs = 200, kGoalMemoryMb = 64;

void Sleep_For(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// A field of /proc/PID/status in kB ("RssAnon"), or -1.
long Status_Kb(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(field + ":")) return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

// A milestone: milliseconds of the monotonic clock, and of CPU time used.
struct Mark {
  double ms = 0, cpu_ms = 0;
};
std::map<std::string, Mark> Read_Trace(const std::string& path) {
  std::map<std::string, Mark> marks;
  std::ifstream in(path);
  std::string name;
  for (Mark m; in >> name >> m.ms >> m.cpu_ms;) marks[name] = m;
  return marks;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct StartupRun {
  double total = 0;       // launch -> first menu frame
  double to_main = 0;     // launch -> main (loading the executable and its libraries)
  double window = 0;      // main -> loading screen (display, settings, window and its settle waits)
  double loading = 0;     // the loading work: data, pictures, fonts, sound
  double minimum = 0;     // held up only for the 1.5 s minimum
  double menu = 0;        // the menu built and its first frame shown
  double rss_menu_mb = 0; // RssAnon on the menu, settled
  double cpu = 0;         // CPU time used to the first menu frame, less that of the minimum's wait
  double Work() const { return total - minimum; }
};

class Bench {
 public:
  explicit Bench(std::string build) : build_(std::move(build)) {}

  bool Start() {
    if (!x_.Start(1280, 1024)) return Fail("Xvfb could not be started");
    return true;
  }

  // One data folder for every start: the first makes it (a first start),
  // the others find it as a player's later starts do.
  bool Startup(StartupRun& run) {
    TempFolder& home = startup_home_;
    const std::string trace = home.Path() + "/trace";
    std::filesystem::remove(trace);
    const double launched_ms = XSession::Now() * 1e3;
    setenv("BRIVALE_STARTUP_TRACE", trace.c_str(), 1);  // the program inherits it
    const bool launched = Launch(home, "brivale", {});
    unsetenv("BRIVALE_STARTUP_TRACE");
    if (!launched) return false;
    std::map<std::string, Mark> marks;
    for (double until = XSession::Now() + 60; XSession::Now() < until; Sleep_For(0.02)) {
      marks = Read_Trace(trace);
      if (marks.contains("menu-frame")) break;
    }
    for (const char* name : {"main", "loading-start", "loading-done", "minimum-done", "menu-frame"})
      if (!marks.contains(name)) return Close(), Fail(std::string("no milestone ") + name + " in the trace");
    auto at = [&](const char* name) { return marks[name].ms; };
    run.total = at("menu-frame") - launched_ms;
    run.to_main = at("main") - launched_ms;
    run.window = at("loading-start") - at("main");
    run.loading = at("loading-done") - at("loading-start");
    run.minimum = at("minimum-done") - at("loading-done");
    run.menu = at("menu-frame") - at("minimum-done");
    run.cpu = marks["menu-frame"].cpu_ms - (marks["minimum-done"].cpu_ms - marks["loading-done"].cpu_ms);
    Sleep_For(3);  // the curtain open, the music playing
    run.rss_menu_mb = double(Status_Kb(x_.Program_Id(), "RssAnon")) / 1024;
    return Close();
  }

  // The highest RssAnon over `seconds` of a running level, sampled every 0.1 s.
  bool Level(int level, double seconds, double& peak_mb, double& settled_mb) {
    TempFolder home;
    if (!Launch(home, "brivale-play", {std::to_string(level), "--mode", "adventure", "--difficulty", "hard", "--seed", "7"}))
      return false;
    Sleep_For(4);  // start-up and the level's opening
    peak_mb = 0;
    for (double until = XSession::Now() + seconds; XSession::Now() < until; Sleep_For(0.1))
      peak_mb = std::max(peak_mb, double(Status_Kb(x_.Program_Id(), "RssAnon")) / 1024);
    settled_mb = double(Status_Kb(x_.Program_Id(), "RssAnon")) / 1024;
    return Close() && peak_mb > 0;
  }

 private:
  bool Fail(const std::string& why) {
    std::fprintf(stderr, "bench_startup_memory: %s\n", why.c_str());
    return false;
  }

  // With fresh settings and data, hints off (no bubble holds a level), SDL's
  // silent sound device.
  bool Launch(const TempFolder& home, const std::string& program, const std::vector<std::string>& arguments) {
    window_ = x_.Launch_Windowed(build_, home.Path(), program, arguments, "Show Hints=False\n");
    return window_ ? true : Fail(program + " showed no window");
  }

  bool Close() {
    return x_.End_Program(window_) || Fail("the program did not end when asked");
  }

  const std::string build_;
  XSession x_;
  Window window_ = 0;
  TempFolder startup_home_;
};

const char* Verdict(bool pass) { return pass ? "PASS" : "MISS"; }
}  // namespace

int main(int argc, char** argv) {
  int runs = 5, level = 30;
  double seconds = 10;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--level" && i + 1 < argc) level = std::atoi(argv[++i]);
    else if (a == "--seconds" && i + 1 < argc) seconds = std::max(1.0, std::atof(argv[++i]));
    else {
      std::fprintf(stderr, "usage: bench_startup_memory [--runs N] [--level L] [--seconds S]\n");
      return 2;
    }
  }
  const char* build = std::getenv("BRIVALE_BUILD_DIR");
  Bench bench(build ? build : ".");
  if (!bench.Start()) return 1;

  // The first start makes the data folder; the figures are the medians of
  // the starts after it (at least one).
  std::vector<StartupRun> done;
  std::printf("start-up, ms     total  to main  window  loading  minimum  menu   work    CPU\n");
  for (int i = 0; i <= runs; ++i) {
    StartupRun r;
    if (!bench.Startup(r)) return 1;
    std::printf("%-9s     %7.0f %8.1f %7.0f %8.0f %8.0f %5.0f %6.0f %6.0f   (menu RssAnon %.1f MB)\n",
                i == 0 ? "first" : ("run " + std::to_string(i)).c_str(), r.total, r.to_main, r.window, r.loading,
                r.minimum, r.menu, r.Work(), r.cpu, r.rss_menu_mb);
    std::fflush(stdout);
    if (i > 0) done.push_back(r);
  }
  auto median = [&](auto field) {
    std::vector<double> v;
    for (const StartupRun& r : done) v.push_back(field(r));
    return Median(v);
  };
  const double work = median([](const StartupRun& r) { return r.Work(); });
  const double window = median([](const StartupRun& r) { return r.window; });
  const double cpu = median([](const StartupRun& r) { return r.cpu; });
  const double menu_mb = median([](const StartupRun& r) { return r.rss_menu_mb; });
  double level_peak = 0, level_end = 0;
  if (!bench.Level(level, seconds, level_peak, level_end)) return 1;

  std::printf("\nwork: launch to the first menu frame less the time held only for the loading screen's\n"
              "1.5 s minimum (median of the %d starts after the first; 'window', %.0f ms of it, runs to the\n"
              "desktop's first expose of the window). CPU: the program's CPU time to that frame, less that\n"
              "spent during the wait (where the music is opened); on a loaded machine the work's wall time\n"
              "runs above it.\n",
              runs, window);
  std::printf("%-40s %10s %10s %6s\n", "", "measured", "goal", "");
  std::printf("%-40s %7.0f ms %7.0f ms %6s\n", "start-up work (median)", work, kGoalStartupMs,
              Verdict(work < kGoalStartupMs));
  std::printf("%-40s %7.0f ms %7.0f ms %6s\n", "start-up CPU time (median)", cpu, kGoalStartupMs,
              Verdict(cpu < kGoalStartupMs));
  std::printf("%-40s %7.1f MB %7.0f MB %6s\n", "own memory (RssAnon), menu (median)", menu_mb, kGoalMemoryMb,
              Verdict(menu_mb < kGoalMemoryMb));
  std::printf("%-40s %7.1f MB %7.0f MB %6s\n", ("own memory (RssAnon), level " + std::to_string(level) + ", peak").c_str(),
              level_peak, kGoalMemoryMb, Verdict(level_peak < kGoalMemoryMb));
  return 0;
}
