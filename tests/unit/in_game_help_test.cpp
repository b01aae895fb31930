// The in-game help bubbles: where a bubble lands and which form it takes,
// which hint the selection picks on which level, closing a bubble and the
// pause before the next one; and bubbles meeting a Cauldron drop in a
// running level.
#include <gtest/gtest.h>

#include "app/frm_start.h"
#include "game/hint_texts.h"
#include "game/hints.h"
#include "game/level_setup.h"
#include "game/run_tables.h"
#include "game/wells.h"
#include "gfx/resources.h"
#include "loop/game_tick.h"
#include "screens/in_game_help.h"
#include "support/bmp_fixture.h"
#include "support/loop_fixture.h"

namespace {
const Pixel kCellColours[4] = {0, Rgb(200, 0, 0), Rgb(0, 200, 0), Rgb(0, 0, 200)};

Pixel Map_Pixel(int x, int y) { return Rgb(x % 256, y % 256, (x + y) % 97); }

class InGameHelp : public LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    // A bubble sheet of three plain cells, one colour each.
    Surface sheet(3 * kHintBubbleWidth, kHintBubbleHeight);
    for (int c = 1; c <= 3; ++c)
      Fill(sheet, {(c - 1) * kHintBubbleWidth, 0, kHintBubbleWidth, kHintBubbleHeight}, kCellColours[c]);
    Write_Bytes(folder / "inhelp.bmp", Encode_Bmp(sheet));
    ASSERT_TRUE(Resources.HintBubbles.CreateFromFile(folder / "inhelp.bmp", 3, 1, "", kMagenta));
    MiscBitmap.CreateAtSize(640, 740);
    Fill(MiscBitmap.Picture(), {0, 0, 640, 740}, Rgb(9, 9, 9));
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) Stage.Picture().At(x, y) = Map_Pixel(x, y);
    Options.ShowHints = RulesOptions.ShowHints = true;
    Flags.InGameHelpShown = false;
    Game.HintCooldown = 0;
    Refill_Hints(0);
    for (HintRecord& hint : Hints) hint.Triggered = false, hint.Shown = 0, hint.Delay = 0;
  }
  void TearDown() override {
    Resources.HintBubbles = {};
    Flags.InGameHelpShown = false;
    LoopTest::TearDown();
  }
  // The bubble form drawn at the bubble's top-left corner (1..3), 0 for none.
  static int Form_At(int x, int y) {
    for (int c = 1; c <= 3; ++c)
      if (Stage.Picture().At(x + 2, y + 2) == kCellColours[c]) return c;
    return 0;
  }
  static bool Map_Intact() {
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if (Stage.Picture().At(x, y) != Map_Pixel(x, y)) return false;
    return true;
  }
  // Runs the selection for one frame at the given frame of the second.
  static void Select_At(int frame) {
    LoopRun.FrameInSecond = frame;
    Select_Hint();
  }
  // Nothing shows at frame `quiet`; at the next selection, at `frame`, the
  // bubble comes up at (x, y).
  static void Expect_Shown_After(int quiet, int frame, int x, int y) {
    Select_At(quiet);
    EXPECT_FALSE(Flags.InGameHelpShown) << "frame " << quiet;
    Select_At(frame);
    ASSERT_TRUE(Flags.InGameHelpShown) << "frame " << frame;
    EXPECT_EQ(HintBubble.X, x);
    EXPECT_EQ(HintBubble.Y, y);
  }
  TempFolder folder;
};

TEST_F(InGameHelp, PlaceAndFormFollowTheRules) {
  struct Case {
    bool style;
    int x, y;
    int want_x, want_y, want_form, want_close_y;
  };
  const Case cases[] = {
      {false, 100, -20, 100, 145, 3, 145 + 40 + 68},  // above the map: turned downward
      {true, 100, -20, 100, 5, 2, 5 + 1 + 68},        // the other form only moves down
      {false, 100, -200, 100, 5, 3, 5 + 40 + 68},     // still above after the turn
      {false, kDefaultHintX, kDefaultHintX, 238, 224, 1, 224 + 1 + 68},
      {false, -30, 50, 5, 50, 1, 50 + 1 + 68},
      {false, 476, 50, 472, 50, 1, 50 + 1 + 68},
      {false, 475, 50, 475, 50, 1, 50 + 1 + 68},
  };
  for (const Case& c : cases) {
    SetUp();
    Hints[20].Style = c.style;
    Hints[20].TimesLeft = 2;
    Hints[20].Triggered = true;
    Show_InGameHelp(20, c.x, c.y);
    SCOPED_TRACE(testing::Message() << "asked at " << c.x << "," << c.y << " style " << c.style);
    EXPECT_EQ(HintBubble.X, c.want_x);
    EXPECT_EQ(HintBubble.Y, c.want_y);
    EXPECT_EQ(Form_At(c.want_x, c.want_y), c.want_form);
    EXPECT_EQ(HintBubble.CloseX, c.want_x + 243);
    EXPECT_EQ(HintBubble.CloseY, c.want_close_y);
    EXPECT_TRUE(Flags.InGameHelpShown);
    EXPECT_EQ(Hints[20].TimesLeft, 1);
    EXPECT_FALSE(Hints[20].Triggered);
    EXPECT_EQ(Hints[20].Shown, 200);
    ASSERT_GE(Dirty.DirtyCount, 1);
    EXPECT_EQ(Dirty.DirtyRects[std::size_t(Dirty.DirtyCount)], (Rect{c.want_x, c.want_y, 323, 151}));
  }
}

TEST_F(InGameHelp, AHintOfAnEarlierLevelShowsOnlyWhenTriggered) {
  Game.Level = 3;
  Hints[11].TimesLeft = 0;  // level 3's own hint is spent
  for (int frame = 1; frame <= 40; ++frame) Select_At(frame);
  EXPECT_FALSE(Flags.InGameHelpShown) << "hint 7 belongs to level 2";
  EXPECT_EQ(Hints[7].TimesLeft, 1);

  // Raised by a drop in the Cauldron it shows at its own spot at frame 25.
  Hints[7].Triggered = true;
  Expect_Shown_After(24, 25, 450, 385);
}

TEST_F(InGameHelp, ARaisedHintWaitsOutItsDelayAndShowsAtItsAnchor) {
  Game.Level = 3;
  Hints[11].TimesLeft = 0;
  Hints[8].Triggered = true;  // level 2's hint, raised on level 3
  Hints[8].Delay = 2;
  Hints[8].AnchorX = 300;
  Hints[8].AnchorY = 400;
  Select_At(3);
  Expect_Shown_After(4, 5, 250, 255);
}

TEST_F(InGameHelp, TheFirstLevelLeadsThroughItsOpeningHintsInOrder) {
  Game.Level = 1;
  Select_At(19);
  EXPECT_FALSE(Flags.InGameHelpShown);
  Select_At(20);
  ASSERT_TRUE(Flags.InGameHelpShown);
  EXPECT_EQ(HintBubble.X, 120);
  Flags.InGameHelpShown = false;
  Select_At(21);
  EXPECT_EQ(HintBubble.X, 335) << "hint 1 follows hint 0 at once";
  Flags.InGameHelpShown = false;
  Select_At(22);
  EXPECT_EQ(HintBubble.X, 270) << "then hint 2";
  Flags.InGameHelpShown = false;
  // The pick hint counts six seconds without a piece in hand.
  for (int second = 1; second <= 5; ++second) {
    Select_At(1);
    ASSERT_FALSE(Flags.InGameHelpShown) << "second " << second;
  }
  Select_At(1);
  ASSERT_TRUE(Flags.InGameHelpShown);
  EXPECT_EQ(HintBubble.X, 400);
  EXPECT_EQ(HintBubble.Y, 80);
  EXPECT_EQ(Form_At(400, 80), 2);
}

TEST_F(InGameHelp, NoHintWhileHintsAreOffOrCoolingDown) {
  Game.Level = 1;
  Options.ShowHints = false;
  Select_At(20);
  EXPECT_FALSE(Flags.InGameHelpShown);
  Options.ShowHints = true;
  Game.HintCooldown = 3;
  Select_At(20);
  EXPECT_FALSE(Flags.InGameHelpShown);
  EXPECT_TRUE(Map_Intact());
}

TEST_F(InGameHelp, ClosingRestoresTheMapAndCoolsDownFromLevelTwo) {
  for (int level : {1, 2, 7}) {
    SetUp();
    Game.Level = level;
    Show_InGameHelp(25, 60, 300);  // with a picture inside the bubble
    ASSERT_FALSE(Map_Intact());
    const int cx = HintBubble.CloseX + 5, cy = HintBubble.CloseY + 5;

    // A click beside the button does nothing.
    GameInput.MouseX = cx - 20;
    GameInput.MouseY = cy;
    GameInput.LeftClick = true;
    Serve_Hint_Bubble();
    EXPECT_TRUE(Flags.InGameHelpShown);
    EXPECT_FALSE(HintBubble.CloseLit);

    GameInput.MouseX = cx;
    GameInput.LeftClick = false;
    Serve_Hint_Bubble();
    EXPECT_TRUE(HintBubble.CloseLit) << "the button lights up under the mouse";
    GameInput.LeftClick = true;
    Serve_Hint_Bubble();
    SCOPED_TRACE(testing::Message() << "level " << level);
    EXPECT_FALSE(Flags.InGameHelpShown);
    EXPECT_TRUE(Map_Intact());
    EXPECT_EQ(Game.HintCooldown, level >= 2 ? 50 : 0);
  }
}
// While a bubble is up the loop only ends on deactivation: a request to close
// the window must take the bubble down by itself, or the program would wait
// for a click that never comes.
TEST_F(InGameHelp, ACloseRequestTakesTheBubbleDown) {
  frmStart form(display, clock, SettingsStore(folder / "Brivale.ini"));
  Game.Level = 3;
  Show_InGameHelp(7, 200, 200);
  ASSERT_TRUE(Flags.InGameHelpShown);
  Serve_Hint_Bubble();
  EXPECT_TRUE(Flags.InGameHelpShown) << "nothing asked it to close";

  display.events.push_back({InputEvent::CloseRequest});
  form.Do_Events();
  ASSERT_TRUE(form.Quit_Requested());
  Serve_Hint_Bubble();
  EXPECT_FALSE(Flags.InGameHelpShown);
  EXPECT_TRUE(Map_Intact());
  Timing = {};
  Flags.HaltRequest = false;
}

// A level running with the hints on: a piece from well 1 in hand and the
// pointer over the Cauldron.
class HintsInPlay : public InGameHelp {
 protected:
  void Start_Level(int level) {
    Game.Level = level;
    Game.Score = kScore;
    Reset_Level();
    Loop_Host.Select_Hint = Select_Hint;
    Loop_Host.Serve_Hint_Bubble = Serve_Hint_Bubble;
    const WellPiece& p = Wells[1];
    const WellShape& s = WellShapes[p.Shape + p.Rotation];
    Point_At(p.X + s.Width / 2, p.Y + s.Height / 2);
    Enter_Level_Loop();
    in_loop_ = true;
    Click();
    ASSERT_TRUE(Game.Carrying);
    Point_At(515, 530);
  }
  void End_Level() {
    if (in_loop_) Wrap_Up_Loop();
    in_loop_ = false;
  }
  void TearDown() override {
    End_Level();
    InGameHelp::TearDown();
  }
  void Point_At(int x, int y) {
    display.mouse_x = x;
    display.mouse_y = y;
  }
  // A click between two frames, seen by the next one.
  void Click() {
    display.pressed_buttons = Button_Left;
    Run_Frame(false);
  }
  void Run_To_Frame(int frame_in_second) {
    do Run_Frame(false);
    while (LoopRun.FrameInSecond != frame_in_second);
  }
  // The Cauldron's pop-up (the only one of no cell), or none.
  static const ScorePopup* Cauldron_Popup() {
    for (int s = 1; s <= kPopupSlots; ++s)
      if (ScorePopups[std::size_t(s)].Active && ScorePopups[std::size_t(s)].Cell == 0) return &ScorePopups[std::size_t(s)];
    return nullptr;
  }
  static constexpr std::int32_t kScore = 1225;
  bool in_loop_ = false;
};

// A bubble due just after a drop (level 1's first at frame 20, level 2's
// Cauldron hint at frame 25, the Cauldron hint raised by the drop itself on
// level 3) would stop the drop's cost where it stands: the piece gone, and
// no "-50", no count, no splash until the bubble is closed. The bubble waits
// until the cost has been shown and counted.
TEST_F(HintsInPlay, ADropShowsItsCostBeforeAnyBubble) {
  struct Case {
    int level, drop_frame;
    int bubble_x, bubble_y;
  };
  for (const Case& c : {Case{1, 19, 120, 115}, Case{2, 24, 450, 385}, Case{3, 10, 450, 385}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", drop at frame " << c.drop_frame);
    SetUp();
    Start_Level(c.level);
    Run_To_Frame(c.drop_frame);
    Click();
    ASSERT_FALSE(Game.Carrying) << "the drop took the piece";
    ASSERT_EQ(Game.CauldronDrops, 1);
    bool popup_shown = false;
    int frames = 0;
    for (; frames < 200 && !Flags.InGameHelpShown; ++frames) {
      const ScorePopup* popup = Cauldron_Popup();
      popup_shown |= popup && popup->Step >= 1 && popup->Step <= 17;
      Run_Frame(false);
    }
    ASSERT_TRUE(Flags.InGameHelpShown) << "the bubble never came";
    EXPECT_TRUE(popup_shown) << "the \"-50\" never rose";
    EXPECT_EQ(Cauldron_Popup(), nullptr) << "the bubble came over the pop-up";
    EXPECT_EQ(Game.Score, kScore - 50) << "the bubble came before the drop was counted";
    EXPECT_EQ(Game.PendingPoints, 0);
    EXPECT_EQ(HintBubble.X, c.bubble_x);
    EXPECT_EQ(HintBubble.Y, c.bubble_y);
    End_Level();
  }
}

// A click in the very frame a bubble comes up (level 2's Cauldron hint at
// frame 25) belongs to the bubble: the piece stays in hand and nothing is
// paid. Once the bubble is closed the next click drops it for 50.
TEST_F(HintsInPlay, AClickTakenByABubbleLeavesThePieceInHand) {
  Start_Level(2);
  Run_To_Frame(25);
  Click();
  ASSERT_TRUE(Flags.InGameHelpShown);
  for (int i = 0; i < 5; ++i) Run_Frame(false);
  EXPECT_TRUE(Game.Carrying);
  EXPECT_EQ(Game.CauldronDrops, 0);
  EXPECT_EQ(Game.Score, kScore);
  EXPECT_EQ(Game.PendingPoints, 0);
  EXPECT_EQ(Cauldron_Popup(), nullptr);

  Point_At(HintBubble.CloseX + 5, HintBubble.CloseY + 5);
  Click();
  ASSERT_FALSE(Flags.InGameHelpShown);
  EXPECT_TRUE(Game.Carrying);
  Point_At(515, 530);
  Run_Frame(false);
  Click();
  EXPECT_FALSE(Game.Carrying);
  EXPECT_EQ(Game.CauldronDrops, 1);
  for (int i = 0; i < 40; ++i) Run_Frame(false);
  EXPECT_EQ(Game.Score, kScore - 50);
}
}  // namespace
