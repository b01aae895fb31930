// How much of one core the real program takes on each of its screens.
//
// The program runs under a private Xvfb with no sound device and a private
// home whose settings start with "Full Screen=False" and "Show Hints=False"
// (no help bubble holds the level). The mouse walks it through the menu, the
// Hall of Fame, the story (a new player) and the progress map (a new game,
// where the difficulty is chosen); brivale-play then opens level 1 for a
// running level. On each screen the program's user
// and system time are read from /proc over a few seconds (and the X
// server's, which draws what the program sends). The running level is
// measured once more in full screen. One line per screen:
//
//   menu                        1.9 % of a core   (X server  0.3 %)
//
//   bench_cpu_share [--seconds S] [--window-only]     (BRIVALE_BUILD_DIR: the build folder, default .)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_support.h"
#include "e2e/x_session.h"

namespace {
// The screen of the X server: the size a full-screen window covers.
constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

// Menu buttons (centres): Hall of Fame, Adventure Game.
constexpr int kMenuHofX = 441 + 94, kMenuHofY = 470 + 26;
constexpr int kAdventureX = 571 + 90, kAdventureY = 176 + 100;
// The Hall of Fame's back button, the story's start button.
constexpr int kHofBackX = 593 + 70, kHofBackY = 497 + 25;
constexpr int kStoryStartX = 330 + 71, kStoryStartY = 494 + 26;
// The first player's name dialog.
constexpr int kNameDialogX = 210, kNameDialogY = 150;
// Where the pointer rests on a screen (away from its buttons), and over the
// map of a running level.
constexpr int kRestX = 790, kRestY = 300;
constexpr int kOverMapX = 300, kOverMapY = 250;

void Sleep_For(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// User plus system time of a process, in seconds; negative when it cannot be read.
double Cpu_Seconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (pid <= 0 || !std::getline(in, line)) return -1;
  // The name in brackets may hold spaces: the fields are counted after it,
  // starting with the state (field 3); utime and stime are fields 14 and 15.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::vector<std::string> f;
  for (std::string word; fields >> word;) f.push_back(word);
  if (f.size() < 13) return -1;
  return double(std::stoll(f[11]) + std::stoll(f[12])) / double(sysconf(_SC_CLK_TCK));
}

class Tour {
 public:
  Tour(std::string build, double seconds) : build_(std::move(build)), seconds_(seconds) {}

  bool Start() {
    for (auto [name, picture] :
         {std::pair{"menu", &menu_}, {"hof", &hof_}, {"story", &story_}, {"progress", &progress_}, {"game", &game_},
          {"misc", &misc_}}) {
      *picture = Load_Picture(build_ + "/generated/embedded/" + name + ".bmp");
      if (picture->Empty()) return Fail(std::string("no picture ") + name + ".bmp in " + build_ + "/generated/embedded");
    }
    if (!x_.Start(kScreenWidth, kScreenHeight)) return Fail("Xvfb could not be started");
    return true;
  }

  // Menu, Hall of Fame, story and progress map of the real program, in a window.
  bool Screens() {
    if (!Launch("brivale", {}, false)) return false;
    if (!Wait_Picture(menu_, 30, "the menu")) return false;
    Measure("menu");

    Click(kMenuHofX, kMenuHofY);
    if (!Wait_Picture(hof_, 20, "the Hall of Fame")) return false;
    Measure("hall of fame");
    Click(kHofBackX, kHofBackY);
    if (!Wait_Picture(menu_, 20, "the menu again")) return false;

    // No player yet: the game button asks for a name, and the story follows.
    Click(kAdventureX, kAdventureY);
    if (!x_.Wait_For(window_, 20, [&](const Surface& s) { return Dialog_Corner_At(s, misc_, kNameDialogX, kNameDialogY); }))
      return Fail("no player was asked for");
    Sleep_For(0.5);
    x_.Run_Xdotool({"type", "--delay", "50", "Cpu"});
    x_.Run_Xdotool({"key", "Return"});
    if (!Wait_Picture(story_, 20, "the story")) return false;
    // Measured once its lines have all appeared.
    if (!Wait_Still(90)) return Fail("the story never stood still");
    Measure("story");

    Click(kStoryStartX, kStoryStartY);
    if (!x_.Wait_For(window_, 20, [&](const Surface& s) {
          return Shows_Whole(s, progress_) && Shows_Piece(s, misc_, kNewGameHeader);
        }))
      return Fail("the progress map with the difficulty choice never appeared");
    Wait_Still(10);
    Measure("progress map");
    return Close();
  }

  // Level 1 running (hints off, so that no bubble holds it), the pointer over
  // the map.
  bool Level(bool full_screen) {
    if (!Launch("brivale-play", {"1", "--mode", "adventure", "--difficulty", "normal", "--seed", "1"}, full_screen))
      return false;
    if (full_screen) {
      Sleep_For(6);
      // The screen's centre is over the map however the picture is laid out:
      // scaled to the whole screen, or an 800 x 600 window in the middle.
      left_ = top_ = 0;
      Move(kScreenWidth / 2, kScreenHeight / 2);
    } else {
      if (!Wait_Picture(game_, 30, "the level")) return false;
      Move(kOverMapX, kOverMapY);
    }
    Sleep_For(2);  // the wells fill
    Sleep_For(0.5);
    Measure(full_screen ? "running level, full screen" : "running level");
    return Close();
  }

 private:
  bool Fail(const std::string& why) {
    std::fprintf(stderr, "bench_cpu_share: %s\n", why.c_str());
    return false;
  }

  // Starts a program of the build folder with fresh settings and data.
  bool Launch(const std::string& program, const std::vector<std::string>& arguments, bool full_screen) {
    home_ = std::make_unique<TempFolder>();
    const std::string home = home_->Path();
    std::filesystem::create_directories(home + "/config/Brivale");
    std::ofstream(home + "/config/Brivale/Brivale.ini")
        << "[Options]\nFull Screen=" << (full_screen ? "True" : "False") << "\nShow Hints=False\n";
    if (!x_.Launch(build_ + "/bin/" + program,
                   {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config", "XDG_DATA_HOME=" + home + "/data",
                    "SDL_AUDIODRIVER=dummy"},
                   arguments))
      return Fail("cannot start " + program);
    window_ = 0;
    for (double until = XSession::Now() + 20; !window_ && XSession::Now() < until;) {
      window_ = x_.Find_Window(XSession::kGameWindowName);
      if (!window_) Sleep_For(0.05);
    }
    if (!window_) return Fail(program + " showed no window");
    return true;
  }

  // Asks the program to end; one that does not is killed.
  bool Close() {
    return x_.End_Program(window_) || Fail("the program did not end when asked");
  }

  bool Wait_Picture(const Surface& picture, double seconds, const std::string& what) {
    if (!x_.Wait_For(window_, seconds, [&](const Surface& s) { return Shows_Whole(s, picture); }))
      return Fail(what + " never appeared");
    if (!x_.Capture(window_)) return Fail("the window cannot be read");
    left_ = x_.Last_X(), top_ = x_.Last_Y();
    Move(kRestX, kRestY);
    Wait_Still(10);
    return true;
  }

  // Waits until two screenshots half a second apart are alike.
  bool Wait_Still(double seconds) {
    std::optional<Surface> last;
    return x_.Wait_For(window_, seconds, [&](const Surface& s) {
      bool still = last && s.Width() == last->Width() && Differing(s, *last, 0, 0, s.Width(), s.Height()) == 0;
      last = s;
      if (!still) Sleep_For(0.5);
      return still;
    }).has_value();
  }

  void Click(int px, int py) { x_.Click(left_ + px, top_ + py, 1); }
  void Move(int px, int py) { x_.Move(left_ + px, top_ + py); }

  void Measure(const std::string& screen) {
    const pid_t program = x_.Program_Id(), server = x_.Server_Id();
    double start = XSession::Now();
    double program_start = Cpu_Seconds(program), server_start = Cpu_Seconds(server);
    Sleep_For(seconds_);
    double wall = XSession::Now() - start;
    double program_used = Cpu_Seconds(program) - program_start, server_used = Cpu_Seconds(server) - server_start;
    if (program_start < 0 || program_used < 0) {
      std::printf("%-28s the program is gone\n", screen.c_str());
    } else {
      std::printf("%-28s %5.1f %% of a core   (X server %5.1f %%)\n", screen.c_str(), 100 * program_used / wall,
                  100 * server_used / wall);
    }
    std::fflush(stdout);
    if (std::getenv("CPU_SHARE_TRACE")) std::fprintf(stderr, "  (%.0f s into the run)\n", XSession::Now() - began_);
  }

  const std::string build_;
  const double seconds_;
  const double began_ = XSession::Now();
  XSession x_;
  std::unique_ptr<TempFolder> home_;
  Window window_ = 0;
  int left_ = 0, top_ = 0;
  Surface menu_, hof_, story_, progress_, game_, misc_;
};
}  // namespace

int main(int argc, char** argv) {
  double seconds = 5;
  bool full_screen = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (a == "--window-only") full_screen = false;
    else {
      std::fprintf(stderr, "usage: bench_cpu_share [--seconds S] [--window-only]\n");
      return 2;
    }
  }
  if (seconds <= 0) seconds = 5;
  const char* build = std::getenv("BRIVALE_BUILD_DIR");
  Tour tour(build ? build : ".", seconds);
  std::printf("CPU share over %.0f s per screen, Xvfb %dx%d, no window manager\n", seconds, kScreenWidth,
              kScreenHeight);
  if (!tour.Start()) return 1;
  bool ok = tour.Screens();
  ok = tour.Level(false) && ok;
  if (full_screen) ok = tour.Level(true) && ok;
  return ok ? 0 : 1;
}
