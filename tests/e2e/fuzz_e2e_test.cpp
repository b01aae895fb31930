// Thousands of random mouse and key events sent to the real program: presses,
// releases, clicks, double clicks, drags, right clicks and the keys the game
// listens to, anywhere in the window, from the menu (the program) and from a
// running level (brivale-play). Events are sent while the test's time budget
// lasts (a loaded machine sends fewer), and after each batch the program must
// answer a ping; a hang fails at once with the seed, the last events and a
// screenshot. Afterwards the program must still be alive, must still answer
// the pointer (a screen button lights up under it, which a disabled window
// would not do) and must end cleanly on a close request.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/bmp_fixture.h"
#include "e2e_budget.h"
#include "e2e_support.h"
#include "x_session.h"

namespace {
// The menu's exit button ends the program, which is a correct answer to a
// click but ends the run; clicks there are left out.
bool On_Exit_Button(int x, int y) { return x >= 92 && x < 92 + 189 && y >= 413 && y < 413 + 53; }

// One random event as xdotool commands (positions relative to the window).
std::vector<std::string> Random_Event(std::mt19937& random, int left, int top) {
  static const char* const kKeys[] = {"Escape", "Return", "Tab",  "space", "BackSpace", "1",  "2", "3", "4",
                                      "F1",     "F2",     "F3",   "F4",    "a",         "Z",  "9", "ctrl+v",
                                      "Left",   "Up",     "Home", "Delete"};
  std::uniform_int_distribution<int> kind(0, 99), px(0, 799), py(0, 599);
  int k = kind(random);
  int x = px(random), y = py(random);
  if (On_Exit_Button(x, y)) y = (y + 120) % 600;
  std::string sx = std::to_string(left + x), sy = std::to_string(top + y);
  if (k < 30) return {"mousemove", sx, sy};
  if (k < 55) return {"mousemove", sx, sy, "click", "1"};
  if (k < 60) return {"mousemove", sx, sy, "click", "--repeat", "2", "--delay", "40", "1"};
  if (k < 65) return {"mousemove", sx, sy, "click", "3"};
  // A press held on the window's edge band would move the window under the
  // events that follow (their positions are relative to where it was): on
  // the band a press is always released at once.
  bool edge_band = x < 30 || y < 30 || x > 770 || y > 570;
  if (k < 72) return {"mousemove", sx, sy, edge_band ? "click" : "mousedown", "1"};
  if (k < 80) return {"mousemove", sx, sy, "mouseup", "1"};
  std::uniform_int_distribution<int> key(0, int(std::size(kKeys)) - 1);
  return {"key", kKeys[key(random)]};
}

// A ping gets this long to be answered: generous, as a live event loop
// answers in milliseconds even on a loaded machine.
constexpr double kAnswerGrace = 20;
// What the test keeps after the events: the pointer check, then the close.
constexpr double kPointerCheckTime = 50, kCloseTime = 40;

class FuzzE2E : public ::testing::Test {
 protected:
  // Sends up to `count` random events in batches, each batch one xdotool
  // call, while `budget` lasts; after each batch the program must answer.
  void Send_Random_Events(unsigned seed, int count, const Time_Budget& budget) {
    std::mt19937 random(seed);
    seed_ = seed;
    Window window = x_.Find_Window("Brivale");
    ASSERT_NE(window, 0u);
    int sent = 0;
    while (sent < count && !budget.Over()) {
      // The events may move the window (a press on its edge band): the
      // positions follow it.
      window = Shown_Window();
      if (!window && !x_.Running()) Expect_Answer(window, "fuzz-hang");  // says how the program ended
      ASSERT_TRUE(window) << "the window is not shown after " << sent << " events; " << Context();
      int left = left_ = x_.Last_X(), top = top_ = x_.Last_Y();
      std::vector<std::string> batch;
      for (int i = 0; i < 40 && sent < count; ++i, ++sent) {
        auto event = Random_Event(random, left, top);
        batch.insert(batch.end(), event.begin(), event.end());
        batch.insert(batch.end(), {"sleep", "0.01"});
        std::string text;
        for (const std::string& word : event) text += (text.empty() ? "" : " ") + word;
        recent_.Add(text);
      }
      x_.Run_Xdotool(batch);
      E2E_Watch::Get().Set_Note(Context());
      Expect_Answer(window, "fuzz-hang");
      if (HasFatalFailure()) return;
    }
    std::printf("sent %d of %d events in %.0f s (budget %.0f s)%s\n", sent, count, budget.Spent(), budget.Total(),
                sent < count ? ": the budget ran out first" : "");
    // No button left down.
    x_.Button_Up(1);
    x_.Button_Up(3);
  }

  // The program answers a ping; otherwise the test fails with what it was
  // sent last, naming a hang or a machine too slow to tell.
  void Expect_Answer(Window window, const std::string& shot_name) {
    Answer answer = Check_Answers(x_, window, kAnswerGrace, Context(), shot_name);
    ASSERT_TRUE(answer) << answer.message;
  }

  std::string Context() const {
    return "seed " + std::to_string(seed_) + ", " + std::to_string(recent_.Count()) + " events sent, window at " +
           std::to_string(left_) + ", " + std::to_string(top_) + "; the last events:" + recent_.Text();
  }

  // The game's window once it is shown. A full-screen window gives the
  // screen back and minimises itself when it loses the focus; here the
  // player brings it back the way a task bar does.
  Window Shown_Window() {
    for (int attempt = 0; attempt < 3; ++attempt) {
      Window window = x_.Find_Window("Brivale");
      if (!window) return 0;
      if (x_.Wait_For(window, 2, [](const Surface&) { return true; })) return window;
      ++restored_;
      std::printf("window not shown: mapped again\n");
      x_.Run_Xdotool({"windowmap", std::to_string(window), "windowactivate", "--sync", std::to_string(window)});
    }
    return 0;
  }

  // Closes whatever dialog is up (every dialog answers Esc; in a running
  // level Esc also pauses, and the next one resumes), then looks for a screen
  // button that lights up when the pointer comes over it. In a level a piece
  // left in hand is first dropped into the Cauldron, since the game's buttons
  // do not answer while a piece is carried.
  bool Answers_The_Pointer(const Time_Budget& budget, bool in_level = false) {
    // Screen buttons of every screen: menu, game, Hall of Fame, story, progress.
    const Rect buttons[] = {{527, 413, 189, 53}, {441, 470, 189, 53}, {173, 470, 189, 53}, {305, 342, 189, 53},
                            {600, 500, 87, 37},  {687, 500, 87, 37},  {600, 537, 87, 37},  {687, 537, 87, 37},
                            {227, 497, 139, 50}, {593, 497, 139, 50}, {74, 494, 142, 53},  {330, 494, 142, 53},
                            {455, 501, 142, 53}, {601, 501, 142, 53}, {301, 501, 142, 53}, {520, 495, 97, 53},
                            {629, 495, 97, 53},  {548, 501, 142, 53}, {346, 501, 142, 53}, {548, 492, 142, 53}};
    for (int attempt = 0; attempt < 6 && !budget.Over(); ++attempt) {
      x_.Run_Xdotool({"key", "Escape"});
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
      Window window = Shown_Window();
      if (!window) return false;
      if (in_level) {
        constexpr int kCauldronX = 515, kCauldronY = 536;  // inside the Cauldron's drop zone
        int left = x_.Last_X(), top = x_.Last_Y();
        x_.Run_Xdotool({"mousemove", std::to_string(left + kCauldronX), std::to_string(top + kCauldronY), "click", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
      }
      for (const Rect& b : buttons) {
        if (budget.Over()) break;
        int left = x_.Last_X(), top = x_.Last_Y();
        x_.Run_Xdotool({"mousemove", std::to_string(left + 2), std::to_string(top + 300)});
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        auto away = x_.Capture(window);
        if (!away) return false;
        last_shot_ = *away;
        // The button's picture changes under the pointer and comes back
        // when the pointer leaves: a hover answer, not an animation. Both
        // are waited for (a loaded machine may draw late).
        x_.Run_Xdotool({"mousemove", std::to_string(left + b.x + b.w / 2), std::to_string(top + b.y + b.h / 2)});
        auto over = x_.Wait_For(window, 1.5, [&](const Surface& s) { return Differs(*away, s, b); });
        x_.Run_Xdotool({"mousemove", std::to_string(left + 2), std::to_string(top + 300)});
        if (!over) continue;
        if (x_.Wait_For(window, 1.5, [&](const Surface& s) { return !Differs(*away, s, b); })) return true;
      }
    }
    if (last_shot_.Width() > 0) Save_Shot(last_shot_, "fuzz-no-answer");
    return false;
  }

  static bool Differs(const Surface& a, const Surface& b, const Rect& r) {
    if (a.Width() < r.Right() || b.Width() < r.Right() || a.Height() < r.Bottom() || b.Height() < r.Bottom())
      return false;
    int different = 0;
    for (int y = r.y; y < r.Bottom(); ++y)
      for (int x = r.x; x < r.Right(); ++x)
        if (a.At(x, y) != b.At(x, y)) ++different;
    return different > 50;
  }

  // The program still answers, a screen button lights up under the pointer,
  // and the program ends cleanly on a close request: each within what is left
  // of the test's budget.
  void Expect_Responsive_And_Clean_Close(const Time_Budget& budget, bool in_level) {
    Window shown = Shown_Window();
    Expect_Answer(shown, "fuzz-hang");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(shown) << "the window is not shown after the events; " << Context();
    const Time_Budget check = budget.Less(kCloseTime);
    EXPECT_TRUE(Answers_The_Pointer(check, in_level))
        << "no screen button answers the pointer after the events in " << int(check.Spent())
        << " s (the last screen: e2e-shots/fuzz-no-answer.bmp); " << Context();
    Window window = x_.Find_Window("Brivale");
    ASSERT_NE(window, 0u);
    x_.Request_Close(window);
    auto status = x_.Wait_Exit(std::max(10.0, budget.Left()));
    if (!status) {
      Answer answer = Check_Answers(x_, window, kAnswerGrace, Context(), "fuzz-no-exit");
      FAIL() << "no exit after the close request; " << (answer ? "the program still answers pings" : answer.message);
    }
    EXPECT_EQ(*status, 0);
  }

  Window Launch(const std::string& program, const std::vector<std::string>& arguments) {
    Window window = x_.Launch_Windowed(Build_Folder(), home_.Path(), program, arguments);
    // Start-up (loading screen, at least 1.5 s, then the curtain) is over
    // before the events begin.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    return window;
  }

  TempFolder home_;
  XSession x_;
  int restored_ = 0;
  unsigned seed_ = 0;
  Recent_Events recent_;
  int left_ = 0, top_ = 0;
  Surface last_shot_;
};

unsigned Seed() {
  const char* s = std::getenv("BRIVALE_FUZZ_SEED");
  return s ? unsigned(std::strtoul(s, nullptr, 10)) : 20261213u;
}
}  // namespace

// The X server's screen is 800 x 600, so full screen and window are the same
// picture at the same place: the options dialog may switch full screen on,
// and on a bare X server (no window manager) a full-screen window larger
// than its picture would no longer take the pointer where the events aim.
TEST_F(FuzzE2E, RandomEventsFromTheMenuLeaveTheProgramResponsive) {
  const Time_Budget budget(kTestBudget);
  ASSERT_TRUE(x_.Start(800, 600));
  ASSERT_NE(Launch("brivale", {}), 0u);
  unsigned seed = Seed();
  std::printf("seed %u\n", seed);
  Send_Random_Events(seed, 2500, budget.Less(kPointerCheckTime + kCloseTime));
  if (HasFatalFailure()) return;
  Expect_Responsive_And_Clean_Close(budget, false);
}

TEST_F(FuzzE2E, RandomEventsDuringALevelLeaveTheProgramResponsive) {
  const Time_Budget budget(kTestBudget);
  ASSERT_TRUE(x_.Start(800, 600));
  ASSERT_NE(Launch("brivale-play", {"1", "--seed", "7"}), 0u);
  unsigned seed = Seed() + 1;
  std::printf("seed %u\n", seed);
  Send_Random_Events(seed, 2500, budget.Less(kPointerCheckTime + kCloseTime));
  if (HasFatalFailure()) return;
  Expect_Responsive_And_Clean_Close(budget, true);
}
