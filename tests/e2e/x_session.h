// End-to-end test support: a private Xvfb server, the real game started in
// it, screenshots of its window read straight from the X server, and a close
// request sent the way a window manager sends it.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/surface.h"
#include "e2e_watch.h"

extern char** environ;

class XSession {
 public:
  static constexpr const char* kGameWindowName = "Brivale";

  // Starts Xvfb on a free display with the given screen size.
  bool Start(int width, int height) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return false;
    std::string fd = std::to_string(pipe_fds[1]);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"};
    xvfb_ = Spawn(args, {});
    close(pipe_fds[1]);
    if (xvfb_ <= 0) return false;
    E2E_Watch::Get().Add_Process(xvfb_);
    char buffer[32] = {};
    ssize_t n = read(pipe_fds[0], buffer, sizeof buffer - 1);
    close(pipe_fds[0]);
    if (n <= 0) return false;
    display_name_ = ":" + std::string(buffer, std::size_t(n));
    while (!display_name_.empty() && (display_name_.back() == '\n' || display_name_.back() == ' '))
      display_name_.pop_back();
    display_ = XOpenDisplay(display_name_.c_str());
    E2E_Watch::Get().Set_Display(display_name_);
    // A window that goes away while it is looked at (the program ends, or a
    // passing window of it closes) makes the call fail instead of ending the test.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    return display_ != nullptr;
  }

  ~XSession() {
    if (ping_display_) XCloseDisplay(ping_display_);
    if (display_) XCloseDisplay(display_);
    for (pid_t pid : {program_, window_manager_, xvfb_})
      if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        E2E_Watch::Get().Remove_Process(pid);
      }
  }

  const std::string& Display_Name() const { return display_name_; }
  // The process ids of the X server and of the launched program (0 when
  // there is none).
  pid_t Server_Id() const { return xvfb_; }
  pid_t Program_Id() const { return program_; }

  // Starts openbox as the session's window manager and waits until it has
  // taken the screen (it announces itself on the root window).
  bool Start_Window_Manager() {
    window_manager_ = Spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + display_name_});
    if (window_manager_ <= 0) return false;
    E2E_Watch::Get().Add_Process(window_manager_);
    Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    for (double until = Now() + 10; Now() < until;) {
      Atom type = 0;
      int format = 0;
      unsigned long items = 0, left = 0;
      unsigned char* data = nullptr;
      bool found = XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, AnyPropertyType,
                                      &type, &format, &items, &left, &data) == Success &&
                   items > 0;
      if (data) XFree(data);
      if (found) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Starts a program in the session with extra environment entries (and
  // arguments; in `working_folder` when one is given, else in the test's).
  bool Launch(const std::string& path, const std::vector<std::string>& environment,
              const std::vector<std::string>& arguments = {}, const std::string& working_folder = "") {
    std::vector<std::string> env = environment;
    env.push_back("DISPLAY=" + display_name_);
    std::vector<std::string> command = {path};
    command.insert(command.end(), arguments.begin(), arguments.end());
    program_ = Spawn(command, env, working_folder);
    if (program_ > 0) E2E_Watch::Get().Add_Process(program_);
    return program_ > 0;
  }

  // The mouse, driven by xdotool: a move to (x, y) of the screen, and a
  // click of button 1 (left) or 3 (right) there.
  bool Move(int x, int y) { return Xdotool({"mousemove", std::to_string(x), std::to_string(y)}); }
  bool Click(int x, int y, int button) {
    return Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", std::to_string(button)});
  }

  // A program of the build folder ("brivale", "brivale-play"; or any
  // program given by its absolute path) in a window,
  // with its settings and data under `home`, SDL's silent sound device (or
  // the audio driver named) and `options` (lines such as "Show Hints=False\n")
  // added to its settings; "Full Screen" is False unless the options name it.
  // Its window, or 0 when none appears.
  Window Launch_Windowed(const std::string& build, const std::string& home, const std::string& program = "brivale",
                         const std::vector<std::string>& arguments = {}, const std::string& options = "",
                         const std::string& audio_driver = "dummy", const std::string& working_folder = "") {
    std::filesystem::create_directories(home + "/config/Brivale");
    std::string settings = "[Options]\n";
    if (options.find("Full Screen=") == std::string::npos) settings += "Full Screen=False\n";
    std::ofstream(home + "/config/Brivale/Brivale.ini") << settings << options;
    if (!Launch(program.starts_with("/") ? program : build + "/bin/" + program,
                {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config", "XDG_DATA_HOME=" + home + "/data",
                 "SDL_AUDIODRIVER=" + audio_driver},
                arguments, working_folder))
      return 0;
    Window window = 0;
    for (double until = Now() + 20; !window && Now() < until;) {
      window = Find_Window(kGameWindowName);
      if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return window;
  }

  // Any xdotool command line (several commands may be chained in one call).
  bool Run_Xdotool(const std::vector<std::string>& args) { return Xdotool(args); }

  // True while the launched program has not ended.
  bool Running() {
    if (program_ <= 0) return false;
    // Looks without reaping, so Wait_Exit still reads the exit status.
    siginfo_t info{};
    return waitid(P_PID, id_t(program_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
  }

  // A press or a release of a mouse button where the pointer is.
  bool Button_Down(int button) { return Xdotool({"mousedown", std::to_string(button)}); }
  bool Button_Up(int button) { return Xdotool({"mouseup", std::to_string(button)}); }

  // Waits for the program to end; its exit status, or nothing on a time-out.
  std::optional<int> Wait_Exit(double seconds) {
    auto until = Now() + seconds;
    while (Now() < until) {
      int status = 0;
      pid_t r = waitpid(program_, &status, WNOHANG);
      if (r == program_) {
        E2E_Watch::Get().Remove_Process(program_);
        program_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
  }

  // The window with this name, or 0; a shown one before one that is not.
  Window Find_Window(const std::string& name) {
    std::vector<Window> found;
    Search(DefaultRootWindow(display_), name, found);
    for (Window w : found) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display_, w, &attributes) && attributes.map_state == IsViewable) return w;
    }
    return found.empty() ? 0 : found.front();
  }

  // What the screen shows in the window's 800 x 600 area. SDL may replace the
  // first X window of the program by a new one of the same name while it sets
  // up its renderer; a window that is gone or not shown is therefore looked
  // up again by its name, and `window` follows the new one.
  std::optional<Surface> Capture(Window& window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable) {
      Window again = Find_Window(kGameWindowName);
      if (!again || again == window) return {};
      window = again;
      if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable) return {};
    }
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    auto s = Grab(display_, x, y, attributes.width, attributes.height);
    if (s) last_x_ = x, last_y_ = y;
    return s;
  }

  // The w x h area of the screen at (x, y), read over the given connection.
  static std::optional<Surface> Grab(::Display* display, int x, int y, int width, int height) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, unsigned(width), unsigned(height),
                              AllPlanes, ZPixmap);
    if (!image) return {};
    Surface s(width, height);
    bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xFF0000 &&
                  image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
    for (int py = 0; py < height; ++py) {
      if (direct) {
        // The common 24-bit layout: rows of 32-bit pixels, read as they are.
        const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + std::size_t(py) * std::size_t(image->bytes_per_line));
        for (int px = 0; px < width; ++px) s.At(px, py) = Pixel(row[px] & 0xFFFFFF);
        continue;
      }
      for (int px = 0; px < width; ++px) s.At(px, py) = Pixel(XGetPixel(image, px, py) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return s;
  }
  int Last_X() const { return last_x_; }
  int Last_Y() const { return last_y_; }

  // Polls screenshots until the test accepts one or the time is up.
  std::optional<Surface> Wait_For(Window& window, double seconds, const std::function<bool(const Surface&)>& ok) {
    auto until = Now() + seconds;
    while (Now() < until) {
      auto shot = Capture(window);
      if (shot && ok(*shot)) return shot;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return std::nullopt;
  }

  // Asks the program to end and waits for it; one that does not end within
  // the time is killed. True when it ended by itself.
  bool End_Program(Window window, double seconds = 15) {
    Request_Close(window);
    if (Wait_Exit(seconds)) return true;
    if (program_ > 0) kill(program_, SIGKILL);
    Wait_Exit(5);
    return false;
  }

  // The close request of a window manager: WM_DELETE_WINDOW.
  void Request_Close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
  }

  // Seconds until the program's event loop answers a window manager's ping
  // (_NET_WM_PING on its window, which SDL sends back to the root window as
  // it reads its events); nothing when no answer comes within `seconds`.
  // The pings go over a connection of their own that listens on the root
  // window, so the screenshots' connection gets no events to pile up.
  std::optional<double> Ping(Window window, double seconds) {
    if (!ping_display_) {
      ping_display_ = XOpenDisplay(display_name_.c_str());
      if (!ping_display_) return std::nullopt;
      XSelectInput(ping_display_, DefaultRootWindow(ping_display_), SubstructureNotifyMask);
    }
    const Atom ping = XInternAtom(ping_display_, "_NET_WM_PING", False);
    const long stamp = ++pings_;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(ping_display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(ping);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = long(window);
    const double start = Now();
    XSendEvent(ping_display_, window, False, NoEventMask, &event);
    XFlush(ping_display_);
    while (Now() < start + seconds) {
      while (XPending(ping_display_)) {
        XEvent reply;
        XNextEvent(ping_display_, &reply);
        if (reply.type == ClientMessage && Atom(reply.xclient.data.l[0]) == ping && reply.xclient.data.l[1] == stamp)
          return Now() - start;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
  }

  // Seconds the machine takes for trivial work beside the program: a round
  // trip to the X server, a screenshot of the window, and a helper program
  // (xdotool) started, connected and ended.
  double Machine_Round_Trip(Window window) {
    const double start = Now();
    XSync(display_, False);
    Capture(window);
    Xdotool({"sleep", "0"});
    return Now() - start;
  }

  static double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }

 private:
  static pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env,
                     const std::string& working_folder = "") {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env_strings;
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      bool replaced = false;
      for (const auto& x : extra_env)
        if (entry.substr(0, entry.find('=') + 1) == x.substr(0, x.find('=') + 1)) replaced = true;
      if (!replaced) env_strings.push_back(entry);
    }
    for (const auto& x : extra_env) env_strings.push_back(x);
    std::vector<char*> envp;
    for (auto& e : env_strings) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!working_folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
    pid_t pid = 0;
    int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : pid;
  }

  bool Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    pid_t pid = Spawn(args, {"DISPLAY=" + display_name_});
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  void Search(Window w, const std::string& name, std::vector<Window>& found) {
    char* window_name = nullptr;
    if (XFetchName(display_, w, &window_name) && window_name) {
      bool match = name == window_name;
      XFree(window_name);
      if (match) found.push_back(w);
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, w, &root, &parent, &children, &count)) return;
    for (unsigned i = 0; i < count; ++i) Search(children[i], name, found);
    if (children) XFree(children);
  }

  ::Display* display_ = nullptr;
  ::Display* ping_display_ = nullptr;
  long pings_ = 0;
  std::string display_name_;
  pid_t xvfb_ = 0, program_ = 0, window_manager_ = 0;
  int last_x_ = 0, last_y_ = 0;
};
