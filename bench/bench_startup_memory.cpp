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
#include <signal.h>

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

// Milestone name -> milliseconds of the monotonic clock.
std::map<std::string, double> Read_Trace(const std::string& path) {
  std::map<std::string, double> marks;
  std::ifstream in(path);
  std::string name;
  for (double ms = 0; in >> name >> ms;) marks[name] = ms;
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
  double Work() const { return total - minimum; }
};

class Bench {
 public:
  explicit Bench(std::string build) : build_(std::move(build)) {}

  bool Start() {
    if (!x_.Start(1280, 1024)) return Fail("Xvfb could not be started");
    return true;
  }

  bool Startup(StartupRun& run) {
    TempFolder home;
    const std::string trace = home.Path() + "/trace";
    const double launched_ms = XSession::Now() * 1e3;
    if (!Launch(home, "brivale", {}, "BRIVALE_STARTUP_TRACE=" + trace)) return false;
    std::map<std::string, double> marks;
    for (double until = XSession::Now() + 60; XSession::Now() < until; Sleep_For(0.02)) {
      marks = Read_Trace(trace);
      if (marks.contains("menu-frame")) break;
    }
    for (const char* name : {"main", "loading-start", "loading-done", "minimum-done", "menu-frame"})
      if (!marks.contains(name)) return Close(), Fail(std::string("no milestone ") + name + " in the trace");
    run.total = marks["menu-frame"] - launched_ms;
    run.to_main = marks["main"] - launched_ms;
    run.window = marks["loading-start"] - marks["main"];
    run.loading = marks["loading-done"] - marks["loading-start"];
    run.minimum = marks["minimum-done"] - marks["loading-done"];
    run.menu = marks["menu-frame"] - marks["minimum-done"];
    Sleep_For(3);  // the curtain open, the music playing
    run.rss_menu_mb = double(Status_Kb(x_.Program_Id(), "RssAnon")) / 1024;
    return Close();
  }

  // The highest RssAnon over `seconds` of a running level, sampled every 0.1 s.
  bool Level(int level, double seconds, double& peak_mb, double& settled_mb) {
    TempFolder home;
    if (!Launch(home, "brivale-play", {std::to_string(level), "--mode", "adventure", "--difficulty", "hard", "--seed", "7"},
                ""))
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

  bool Launch(const TempFolder& home, const std::string& program, const std::vector<std::string>& arguments,
              const std::string& extra) {
    const std::string h = home.Path();
    std::filesystem::create_directories(h + "/config/Brivale");
    std::ofstream(h + "/config/Brivale/Brivale.ini") << "[Options]\nFull Screen=False\nShow Hints=False\n";
    std::vector<std::string> env = {"HOME=" + h, "XDG_CONFIG_HOME=" + h + "/config", "XDG_DATA_HOME=" + h + "/data",
                                    "SDL_AUDIODRIVER=dummy"};
    if (!extra.empty()) env.push_back(extra);
    if (!x_.Launch(build_ + "/bin/" + program, env, arguments)) return Fail("cannot start " + program);
    window_ = 0;
    for (double until = XSession::Now() + 30; !window_ && XSession::Now() < until;) {
      window_ = x_.Find_Window(XSession::kGameWindowName);
      if (!window_) Sleep_For(0.05);
    }
    if (!window_) return Fail(program + " showed no window");
    return true;
  }

  bool Close() {
    x_.Request_Close(window_);
    if (x_.Wait_Exit(15)) return true;
    if (x_.Program_Id() > 0) kill(x_.Program_Id(), SIGKILL);
    x_.Wait_Exit(5);
    return Fail("the program did not end when asked");
  }

  const std::string build_;
  XSession x_;
  Window window_ = 0;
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

  std::vector<StartupRun> done;
  std::printf("start-up, ms     total  to main  window  loading  minimum  menu   work\n");
  for (int i = 0; i < runs; ++i) {
    StartupRun r;
    if (!bench.Startup(r)) return 1;
    std::printf("run %d         %7.0f %8.1f %7.0f %8.0f %8.0f %5.0f %6.0f   (menu RssAnon %.1f MB)\n", i + 1, r.total,
                r.to_main, r.window, r.loading, r.minimum, r.menu, r.Work(), r.rss_menu_mb);
    std::fflush(stdout);
    done.push_back(r);
  }
  auto median = [&](auto field) {
    std::vector<double> v;
    for (const StartupRun& r : done) v.push_back(field(r));
    return Median(v);
  };
  const double work = median([](const StartupRun& r) { return r.Work(); });
  const double window = median([](const StartupRun& r) { return r.window; });
  const double menu_mb = median([](const StartupRun& r) { return r.rss_menu_mb; });
  double level_peak = 0, level_end = 0;
  if (!bench.Level(level, seconds, level_peak, level_end)) return 1;

  std::printf("\nwork: launch to the first menu frame less the time held only for the loading screen's\n"
              "1.5 s minimum; 'window' holds the program's fixed 170 ms of waits for the desktop\n"
              "(median of %d runs, %.0f ms of it).\n",
              runs, window);
  std::printf("%-40s %10s %10s %6s\n", "", "measured", "goal", "");
  std::printf("%-40s %7.0f ms %7.0f ms %6s\n", "start-up work (median)", work, kGoalStartupMs,
              Verdict(work < kGoalStartupMs));
  std::printf("%-40s %7.1f MB %7.0f MB %6s\n", "own memory (RssAnon), menu (median)", menu_mb, kGoalMemoryMb,
              Verdict(menu_mb < kGoalMemoryMb));
  std::printf("%-40s %7.1f MB %7.0f MB %6s\n", ("own memory (RssAnon), level " + std::to_string(level) + ", peak").c_str(),
              level_peak, kGoalMemoryMb, Verdict(level_peak < kGoalMemoryMb));
  return 0;
}
