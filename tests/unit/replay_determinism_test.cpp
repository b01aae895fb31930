// A recorded game plays again the same way whatever the machine does around
// the rules: with drawing off or every picture drawn, frames run back to back
// or paced through a clock whose frames take all kinds of lengths, sound on,
// another desktop in full screen, custom pointers on. Each condition gives
// the same state digest after every frame and the same ends as the plain
// re-run without drawing. And the frame length a game was recorded with is
// the one its re-run honours: a game played on a slow machine verifies on a
// fast one, and differs from the fast machine's game with the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bot_driver.h"
#include "bot_game.h"
#include "core/app_state.h"
#include "core/clock.h"
#include "core/program_folder.h"
#include "core/timing.h"
#include "dialogs/screen_buttons.h"
#include "game/game_state.h"
#include "game/hint_texts.h"
#include "game/rule_sounds.h"
#include "game/rules_options.h"
#include "game/shapes.h"
#include "game/wells.h"
#include "gfx/fonts.h"
#include "gfx/resources.h"
#include "gfx/stage.h"
#include "loop/cauldron.h"
#include "loop/cell_sprites.h"
#include "loop/game_buttons.h"
#include "loop/game_tick.h"
#include "loop/level_entry.h"
#include "loop/loop_host.h"
#include "loop/loop_state.h"
#include "loop/map_drawing.h"
#include "loop/panel.h"
#include "loop/sound_player.h"
#include "platform/cursor_file.h"
#include "platform/embedded.h"
#include "platform/null_display.h"
#include "replay/headless_host.h"
#include "replay/replay_file.h"
#include "replay/replay_recorder.h"
#include "replay/replay_runner.h"
#include "replay/state_digest.h"
#include "replay/tap_stream.h"
#include "support/audio_fixture.h"

namespace {
// Time that passes while the program works: every reading of the counter is
// 0..36 ms (in a fixed pattern) later than the last, and a turn of a wait one
// millisecond. Paced frames thus measure anything from nothing to well over
// 25 ms.
class WorkingClock final : public Clock {
 public:
  bool Query_Frequency(std::int64_t& counts_per_second) override {
    counts_per_second = 1000000;
    return true;
  }
  std::int64_t Counter() override {
    reads_ = (reads_ + 7) % 13;
    now_us_ += reads_ * 3000;
    return now_us_;
  }
  std::int64_t Tick_Count() override { return Counter() / 1000; }
  void Sleep(int ms) override { now_us_ += std::int64_t(ms > 0 ? ms : 0) * 1000; }
  void Idle(double) override { now_us_ += 1000; }

 private:
  std::int64_t now_us_ = 1000000;
  int reads_ = 0;
};

struct Condition {
  const char* name;
  bool drawing = false;          // the loop composes every picture, the real ones loaded
  bool paced = false;            // frames wait out their 25 ms through a working clock
  bool sound = false;            // sound on, every effect played on an offline device
  bool full_screen = false;      // a large desktop, the window full screen
  bool custom_pointers = false;  // the game's own pointer drawn by the loop
};

const Condition kConditions[] = {
    {"DrawingOn", true},
    {"Paced", false, true},
    {"PacedAndDrawn", true, true},
    {"SoundOn", false, false, true},
    {"SoundOnPacedAndDrawn", true, true, true},
    {"FullScreenOnALargeDesktop", true, false, false, true},
    {"CustomPointers", true, true, false, false, true},
};

// Every frame's digest, and each level's end.
struct Course {
  std::vector<std::uint64_t> digests;
  std::vector<LevelOutcome> outcomes;
  std::string difference;
  int levels_drawn = 0;  // levels whose picture changed while they played
  int sounds = 0;        // effects the rules asked for and the mixer was given
  int pointer_frames = 0;  // frames that ended with the game's pointer drawn
};

int Sounds_Played = 0;
void Count_And_Play_Sounds() {
  Sounds_Played += int(RuleSounds.Queue.size());
  Play_Sound_Requests();
}

// The game's own pointer, made on the display.
CursorHandle Game_Pointer(NullDisplay& display) {
  CursorImage image;
  if (!Load_Cursor_File(Program_Folder_For_Tests() + "/images/pointer1.cur", image)) return 0;
  return display.Create_Cursor(image);
}

// The level's picture as the level screen shows it: the game picture, the
// panel, every cell.
void Show_Level() {
  if (!Stage.CreateFromPicture(Embedded_Resource("game"))) Stage.CreateAtSize(800, 600);
  Forget_Moving_Pictures();
  Save_Map_Background();
  Save_Panel_Backgrounds();
  Store_Cell_Backgrounds();
  Draw_Panel();
  Draw_Map(true);
}

std::uint64_t Stage_Digest() {
  Fnv64 h;
  const Surface& picture = Stage.Picture();
  for (int y = 0; y < picture.Height(); y += 2)
    for (int x = 0; x < picture.Width(); x += 2) h.I32(std::int32_t(picture.At(x, y)));
  return h.Value();
}

class ReplayDeterminism : public AudioFixture {
 protected:
  // The auto-player's games: single levels of both modes and every
  // difficulty, and a game from level 33 to its end with its three lives
  // (33 and 34 won, 35 lost three times: the game is over). Their
  // course under the plain re-run, without drawing and without pictures
  // loaded, is what every condition is held to.
  static void SetUpTestSuite() {
    if (!Games().empty()) return;  // both suites share the games
    std::string error;
    ASSERT_TRUE(Load_Bot_Game_Data(Program_Folder_For_Tests(), error)) << error;
    struct Game {
      int level, difficulty, mode;
      std::uint64_t seed;
      bool whole;
    };
    for (Game g : {Game{4, 0, 0, 104, false}, Game{13, 1, 1, 113, false}, Game{22, 2, 0, 122, false},
                   Game{36, 2, 1, 136, false}, Game{33, 1, 0, 135, true}}) {
      BotGameSetup setup;
      setup.level = g.level;
      setup.difficulty = g.difficulty;
      setup.mode = g.mode;
      setup.seed = g.seed;
      setup.record = true;
      if (g.whole) Play_Bot_Whole_Game(setup);
      else Play_Bot_Game(setup);
      ASSERT_NE(Current_Replay(), nullptr);
      Games().push_back(*Current_Replay());
    }
    Stop_Recording();
    for (const ReplayFile& game : Games()) Plain().push_back(Replay(game, Condition{"Plain"}));
  }

  static std::vector<ReplayFile>& Games() {
    static std::vector<ReplayFile> games;
    return games;
  }
  static std::vector<Course>& Plain() {
    static std::vector<Course> courses;
    return courses;
  }

  // `each_frame` runs after every frame (the sound's time passing).
  static Course Replay(const ReplayFile& game, const Condition& c, const std::function<void()>& each_frame = nullptr) {
    Course course;
    HeadlessReplayHost host(c.drawing);
    NullDisplay display;
    Options.FullScreen = c.full_screen;
    Environment = {};
    DisplayMode = {};
    if (c.full_screen) {
      display.desktop_width = 2560, display.desktop_height = 1440, display.desktop_bits = 32;
      display.Set_Full_Screen(true);
      Environment.ScreenWidth = 2560, Environment.ScreenHeight = 1440;
      DisplayMode.ResolutionChanged = true;
    }
    Options.CustomCursors = c.custom_pointers;
    Cursors.CurrentCursor = c.custom_pointers ? Game_Pointer(display) : 0;
    WorkingClock clock;
    if (c.paced) Init_Clock(clock);
    Sounds_Played = 0;
    Options.SoundOn = c.sound;
    RuleSounds = {};
    if (c.sound) RuleSounds.Player = Count_And_Play_Sounds;

    LoopHostHooks hooks = host.Hooks();
    hooks.Window = &display;
    ReplayRunner runner(game, hooks);
    runner.paced = c.paced;
    runner.after_frame = [&] {
      if (!c.paced) host.Frame_Passed();
      course.digests.push_back(Frame_State_Digest());
      if (LoopRun.CursorDrawn) ++course.pointer_frames;
      if (each_frame) each_frame();
    };
    while (runner.Start_Level()) {
      std::uint64_t shown = 0;
      if (c.drawing) {
        Show_Level();
        shown = Stage_Digest();
      }
      while (runner.Step_Frame()) {
      }
      if (c.drawing && Stage_Digest() != shown) ++course.levels_drawn;
      if (!runner.Finish_Level()) break;
    }
    runner.Check_Result();
    course.outcomes = runner.Outcomes();
    course.difference = runner.Difference();
    course.sounds = Sounds_Played;

    RuleSounds = {};
    Cursors.CurrentCursor = 0;
    if (Timing.clock == &clock) Timing.clock = nullptr;
    return course;
  }
};

class ReplayConditions : public ReplayDeterminism, public ::testing::WithParamInterface<Condition> {
 protected:
  void SetUp() override {
    ReplayDeterminism::SetUp();
    static bool loaded = false;
    if (!loaded) {
      ProgramFolder = Program_Folder_For_Tests();
      Load_Resources(nullptr);
      Load_Fonts(Program_Folder_For_Tests() + "/images", nullptr);
      loaded = true;
    }
    ASSERT_FALSE(Resources.CellsBig.Empty()) << "the pictures in " << Program_Folder_For_Tests() << "/images";
  }
};

bool Same_Outcome(const LevelOutcome& a, const LevelOutcome& b) {
  return a.level == b.level && a.ending == b.ending && a.level_score == b.level_score && a.score == b.score &&
         a.lives == b.lives && a.knights_saved == b.knights_saved && a.frames == b.frames;
}
}  // namespace

TEST_F(ReplayDeterminism, ThePlainReRunVerifiesEveryGame) {
  ASSERT_EQ(Plain().size(), Games().size());
  for (std::size_t g = 0; g < Games().size(); ++g) {
    EXPECT_EQ(Plain()[g].difference, "") << "game " << g;
    EXPECT_EQ(Plain()[g].outcomes.size(), Games()[g].levels.size()) << "game " << g;
    EXPECT_GT(Plain()[g].digests.size(), 1000u) << "game " << g;
  }
  std::string levels;
  for (const ReplayLevel& level : Games().back().levels)
    levels += std::to_string(level.level) + (level.end.ending == LevelEnding::Won ? "w " : "l ");
  EXPECT_EQ(levels, "33w 34w 35l 35l 35l ") << "the whole game's course, as chosen for this test";
  EXPECT_TRUE(Games().back().result.finished);
}

TEST_P(ReplayConditions, GiveTheSameDigestsEveryFrameAndTheSameEnds) {
  const Condition& c = GetParam();
  std::function<void()> sound_time;
  if (c.sound) {
    Start_Sound();
    sound_time = [this] { Pull(0.025); };
  }
  for (std::size_t g = 0; g < Games().size(); ++g) {
    SCOPED_TRACE("game " + std::to_string(g) + " (level " + std::to_string(Games()[g].levels.front().level) + ")");
    Course course = Replay(Games()[g], c, sound_time);
    const Course& plain = Plain()[g];
    EXPECT_EQ(course.difference, "");
    ASSERT_EQ(course.digests.size(), plain.digests.size());
    for (std::size_t f = 0; f < plain.digests.size(); ++f)
      ASSERT_EQ(course.digests[f], plain.digests[f]) << "first different digest after frame " << f + 1;
    ASSERT_EQ(course.outcomes.size(), plain.outcomes.size());
    for (std::size_t l = 0; l < plain.outcomes.size(); ++l)
      EXPECT_TRUE(Same_Outcome(course.outcomes[l], plain.outcomes[l])) << "level entry " << l + 1;
    // The condition really held: pictures were drawn, the pointer with them,
    // sounds were played.
    EXPECT_EQ(course.levels_drawn, c.drawing ? int(plain.outcomes.size()) : 0);
    EXPECT_EQ(course.pointer_frames, c.custom_pointers ? int(plain.digests.size()) : 0);
    EXPECT_EQ(course.sounds > 20, c.sound) << course.sounds << " sounds";
  }
}

INSTANTIATE_TEST_SUITE_P(Replays, ReplayConditions, ::testing::ValuesIn(kConditions),
                         [](const ::testing::TestParamInfo<Condition>& info) { return info.param.name; });

namespace {
// The window's event pump is where a slow machine's frame loses its time:
// each frame's events take 20..40 ms of the clock (a fixed pattern).
int Slow_Step = 0;
void Slow_Events() {
  Slow_Step = (Slow_Step + 9) % 21;
  if (Timing.clock) Timing.clock->Sleep(20 + Slow_Step);
}

ReplayFile Record_Level(bool slow) {
  BotGameSetup setup;
  setup.level = 18;
  setup.difficulty = 1;
  setup.mode = 1;
  setup.seed = 4242;
  setup.record = true;
  Slow_Step = 0;
  Timing.Process_Events = slow ? Slow_Events : nullptr;
  Play_Bot_Game(setup);
  Timing.Process_Events = nullptr;
  ReplayFile replay = *Current_Replay();
  Stop_Recording();
  return replay;
}

// The same inputs, every frame's length set to `ms`.
ReplayFile With_Frame_Lengths(ReplayFile replay, std::int32_t ms) {
  for (ReplayLevel& level : replay.levels) {
    std::vector<std::uint8_t> inputs;
    FrameValues last;
    TapWriter writer(inputs, last);
    TapReader reader(level.inputs);
    TapRecord record;
    while (reader.Next(record)) {
      if (record.point == TapPoint::FrameStart) record.frame.frame_time = ms;
      writer.Write(record);
    }
    level.inputs = std::move(inputs);
  }
  return replay;
}
}  // namespace

TEST_F(ReplayDeterminism, AGameRecordedOnASlowMachineVerifiesFastAndFollowsItsOwnFrameLengths) {
  const ReplayFile slow = Record_Level(true), fast = Record_Level(false);
  // The slow game's frames were recorded as slow (a frame over 25 ms sheds
  // sparkles), within the range the rules hold them to.
  std::vector<std::int32_t> lengths;
  TapReader reader(slow.levels.front().inputs);
  for (TapRecord record; reader.Next(record);)
    if (record.point == TapPoint::FrameStart) lengths.push_back(record.frame.frame_time);
  ASSERT_GT(lengths.size(), 1000u);
  EXPECT_GT(std::count_if(lengths.begin(), lengths.end(), [](std::int32_t t) { return t > 25; }), 100);
  EXPECT_TRUE(std::all_of(lengths.begin() + 1, lengths.end(), [](std::int32_t t) { return t >= 20 && t <= 30; }));

  // It verifies on this fast machine.
  Course slow_course = Replay(slow, Condition{"Plain"});
  EXPECT_EQ(slow_course.difference, "");

  // Same level, seed and player on a fast machine: another course.
  Course fast_course = Replay(fast, Condition{"Plain"});
  EXPECT_EQ(fast_course.difference, "");
  EXPECT_NE(slow_course.digests, fast_course.digests);

  // The slow game's inputs with fast frames do not play the slow game: the
  // recorded lengths are what the re-run follows.
  Course forced = Replay(With_Frame_Lengths(slow, 14), Condition{"Plain"});
  ASSERT_FALSE(forced.digests.empty());
  EXPECT_NE(forced.digests, slow_course.digests);
}

namespace {
// A level played by the test's own hands in a headless game window, recorded
// as the game records it, every frame's digest kept as the game had it.
class HandPlayed {
 public:
  HandPlayed(int level, std::uint64_t seed) {
    // A new game, as the auto-player starts one, on the game screen's buttons.
    Game = {};
    Forget_Session_Extras();
    Options.ShowHints = RulesOptions.ShowHints = false;
    Game.Level = level, Game.Difficulty = 1, Game.GameMode = 0, Game.Lives = 3, Game.GameId = 1000 + level;
    Refill_Hints(Game.Difficulty);
    Start_Recording(0, "test");
    Begin_Recorded_Level(seed);
    Init_Clock(clock);
    Loop_Host = {};
    Loop_Host.Window = &display;
    Forget_Moving_Pictures();
    Place_Game_Buttons();
  }
  ~HandPlayed() {
    Stop_Recording();
    Loop_Host = {};
    if (Timing.clock == &clock) Timing.clock = nullptr;
  }

  // A run of the loop with fresh hands, at most `frames` long.
  BotDriver& Run(int frames) {
    Enter_Level_Loop();
    hands = std::make_unique<BotDriver>(display, clock, frames);
    return *hands;
  }
  // One frame; false when the run ended (or its frames are used up).
  bool Step() {
    const int before = hands->Frames();
    const bool going = hands->Step();
    if (hands->Frames() > before) digests.push_back(Frame_State_Digest());
    return going;
  }
  // Frames until the wells show a piece to take.
  bool Step_Until_A_Piece_Shows() {
    while (!BotDriver::Free_To_Act() || BotDriver::Seen_Pieces().empty())
      if (!Step()) return false;
    return true;
  }
  // Clicks the first piece shown (or its crystal ball).
  void Take_A_Piece() {
    const SeenPiece seen = BotDriver::Seen_Pieces().front();
    const WellPiece& piece = Wells[std::size_t(seen.well)];
    const WellShape& shape = WellShapes[std::size_t(piece.Shape + piece.Rotation)];
    Click(seen.hidden ? 715 : piece.X + shape.Width / 2, seen.hidden ? 122 * seen.well - 12 : piece.Y + shape.Height / 2);
  }
  void Click(int x, int y) {
    Point(x, y);
    display.pressed_buttons = Button_Left;
  }
  void Point(int x, int y) { display.mouse_x = x, display.mouse_y = y; }
  ReplayFile Replay() const { return *Current_Replay(); }

  NullDisplay display;
  VirtualClock clock;
  std::unique_ptr<BotDriver> hands;
  std::vector<std::uint64_t> digests;
};
}  // namespace

// A level halted by a focus loss while the Cauldron boils under the piece in
// hand: its sound goes on through the halt, and when the level runs again
// the Cauldron boils on. Recorded with sound on, the level plays again with
// sound off, frame for frame: whether the sound still played is read once,
// as an input.
TEST_F(ReplayDeterminism, TheCauldronBoilingThroughAFocusLossPlaysAgainWithSoundOff) {
  Start_Sound();
  Options.SoundOn = true;
  HandPlayed game(6, 606);
  game.Run(1000);
  ASSERT_TRUE(game.Step_Until_A_Piece_Shows());
  game.Take_A_Piece();
  ASSERT_TRUE(game.Step());
  ASSERT_TRUE(Game.Carrying);
  game.Point(515, 530);  // over the Cauldron
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(game.Step());
  ASSERT_TRUE(Cauldron_Loop_Sounding());
  Flags.DeactivationPending = true;  // the window lost the focus
  EXPECT_FALSE(game.Step());
  Wrap_Up_Loop();
  Flags.DeactivationPending = false;
  ASSERT_TRUE(Cauldron_Loop_Sounding()) << "a focus loss leaves the Cauldron sounding";

  game.Point(300, 300);  // the focus back, the pointer away from the Cauldron
  game.Run(100);
  EXPECT_TRUE(Game.Carrying);
  EXPECT_EQ(Cauldron.CauldronFrame, 5) << "the Cauldron boils on";
  while (game.Step()) {
  }
  const ReplayFile replay = game.Replay();

  Course course = Replay(replay, Condition{"SoundOff"});
  EXPECT_EQ(course.difference, "");
  ASSERT_GT(game.digests.size(), 100u);
  EXPECT_EQ(course.digests, game.digests);
}

namespace {
// What the screen-button timer does with a game button's click while the
// level runs: it asks the loop to halt.
void Halt_The_Loop() { Flags.HaltRequest = true; }
}  // namespace

// The Pause button clicked: the level halts once its board is calm and runs
// on later. The re-run without a window has the game screen's buttons too.
TEST_F(ReplayDeterminism, APauseOnTheGameButtonPlaysAgain) {
  HandPlayed game(9, 909);
  game.Run(1000);
  Loop_Host.Run_tmrWait = Halt_The_Loop;
  ASSERT_TRUE(game.Step_Until_A_Piece_Shows());
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(game.Step());
  game.Click(687 + 40, 500 + 18);  // Pause
  int frames = 0;
  while (game.Step()) ++frames;
  ASSERT_LT(frames, 200) << "the level halted";
  Wrap_Up_Loop();
  game.Run(60);
  while (game.Step()) {
  }
  const ReplayFile replay = game.Replay();

  Hide_Screen_Buttons();  // as in a program that shows no screen
  Course course = Replay(replay, Condition{"Plain"});
  EXPECT_EQ(course.difference, "");
  EXPECT_EQ(course.digests, game.digests);
}
