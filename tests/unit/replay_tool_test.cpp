// brivale-replay from a shell, on replays brivale-bot --record wrote: verify
// plays them again and prints each level and the total, names the level and
// frame where a changed input makes the re-run differ, and refuses a file it
// cannot re-run in one line; info prints the header. A level recorded with
// hints on verifies too: the tool shows the hints as the game does.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/app_state.h"
#include "core/clock.h"
#include "core/timing.h"
#include "game/game_state.h"
#include "game/hint_texts.h"
#include "game/level_file.h"
#include "game/piece_file.h"
#include "game/rules_options.h"
#include "gfx/stage.h"
#include "loop/game_tick.h"
#include "loop/level_entry.h"
#include "loop/loop_host.h"
#include "platform/null_display.h"
#include "replay/data_digest.h"
#include "replay/replay_recorder.h"
#include "screens/in_game_help.h"
#include "replay/replay_file.h"
#include "replay/tap_stream.h"
#include "support/audio_fixture.h"
#include "support/bmp_fixture.h"
#include "support/run_command.h"

namespace {
struct ToolRun {
  int status;
  std::string out, err;
};

class ReplayTool : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    std::string out;
    const int status = Run_Command(Program_Folder_For_Tests() + "/brivale-bot --record " + folder_->Path() +
                                       " --levels 3 --difficulty normal --mode arcade --seeds 1 --jobs 1 --quiet",
                                   out);
    ASSERT_EQ(status, 0) << out;
    ASSERT_NE(out.find("replays written to " + folder_->Path() + ": 1"), std::string::npos) << out;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  static std::string Recorded() { return *folder_ / "level03-normal-arcade-seed1.brivale-replay"; }
  static ReplayFile Recorded_Replay() {
    std::string error;
    std::optional<ReplayFile> replay = Read_Replay_File(Recorded(), error);
    EXPECT_TRUE(replay) << error;
    return replay.value_or(ReplayFile{});
  }
  static std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = *folder_ / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }

  // The tool's exit status and what it printed on each stream.
  static ToolRun Replay_Tool(const std::string& args) {
    const std::string err_file = *folder_ / "stderr.txt";
    ToolRun run;
    run.status = Run_Command("(" + Program_Folder_For_Tests() + "/brivale-replay " + args + " 2>" + err_file +
                                 " </dev/null)",
                             run.out);
    std::ifstream err(err_file);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
  }

  static TempFolder* folder_;
};
TempFolder* ReplayTool::folder_ = nullptr;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
    lines.push_back(text.substr(from, end - from));
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

// Level 1 of an Arcade game with hints on, recorded in this process as the
// game records it, `frames` frames without a touch (or until it ends). With
// the in-game help the first hint's bubble comes up and holds the level; the
// replay's level end (none when it did not end) and frames.
ReplayFile Untouched_Level_With_Hints(bool in_game_help, int frames) {
  const std::string bin = Program_Folder_For_Tests();
  Load_Pieces(bin + "/pieces1.dat", bin + "/pieces2.dat");
  Load_Levels(bin + "/levels.dat");
  Game = {};
  Reset_App_State();
  Forget_Session_Extras();
  Options.ShowHints = RulesOptions.ShowHints = true;
  Options.SoundOn = false;
  Game.Level = 1;
  Game.Difficulty = 1;
  Game.GameMode = 1;
  Game.Lives = 3;
  Game.GameId = 77;
  Refill_Hints(1);
  Start_Recording(Game_Data_Digest(bin).value_or(0), "1.06");
  NullDisplay display;
  VirtualClock clock;
  Begin_Recorded_Level(7);
  Loop_Host = {};
  Loop_Host.Window = &display;
  if (in_game_help) {
    Loop_Host.Select_Hint = Select_Hint;
    Loop_Host.Serve_Hint_Bubble = Serve_Hint_Bubble;
  }
  Init_Clock(clock);
  Stage.CreateAtSize(800, 600);
  Enter_Level_Loop();
  for (int frame = 0; frame < frames; ++frame) {
    const bool ended = Run_Frame(false);
    clock.Advance_Us(25000);
    if (ended) {
      Wrap_Up_Loop();
      break;
    }
  }
  ReplayFile replay = *Current_Replay();
  Stop_Recording();
  Loop_Host = {};
  Timing.clock = nullptr;
  return replay;
}

// Where the FrameEnd record after frame `frame` (1-based) starts in a stream.
std::size_t Frame_End_At(const std::vector<std::uint8_t>& inputs, int frame) {
  TapReader reader(inputs);
  TapRecord record;
  int frames = 0;
  for (std::size_t at = 0; reader.Next(record); at = reader.Position()) {
    frames += record.point == TapPoint::FrameStart;
    if (record.point == TapPoint::FrameEnd && frames == frame) return at;
  }
  return inputs.size();
}
}  // namespace

TEST_F(ReplayTool, VerifyPrintsEachLevelAndTheTotal) {
  const ReplayFile replay = Recorded_Replay();
  ASSERT_EQ(replay.levels.size(), 1u);
  const ReplayLevelEnd& end = replay.levels[0].end;
  ASSERT_EQ(end.ending, LevelEnding::Won) << "the auto-player wins level 3 on Normal";

  const ToolRun run = Replay_Tool("verify " + Recorded());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  const std::string frames = std::to_string(end.frames);
  EXPECT_EQ(Lines(run.out),
            (std::vector<std::string>{
                "level 3, arcade, normal: score " + std::to_string(end.score) + " (level points " +
                    std::to_string(end.level_score) + "), knights saved " + std::to_string(end.knights_saved) +
                    ", won, " + frames + " frames",
                "total: game score " + std::to_string(end.score) + ", 1 level, " + frames + " frames"}));
}

TEST_F(ReplayTool, InfoPrintsTheHeaderAndEachLevel) {
  const ReplayFile replay = Recorded_Replay();
  const ReplayLevel& level = replay.levels.at(0);
  char digest[20];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(replay.data_digest));
  ASSERT_EQ(Game_Data_Digest(Program_Folder_For_Tests()), replay.data_digest);

  const ToolRun run = Replay_Tool("info " + Recorded());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  const std::vector<std::string> header = {"format: 1",
                                           "game version: 1.06",
                                           std::string("data digest: ") + digest + ", matches this game's data",
                                           "game id: 1",
                                           "mode: arcade",
                                           "difficulty: normal",
                                           "starts from a saved game: no",
                                           "result: not ended",
                                           "levels: 1"};
  ASSERT_EQ(lines.size(), header.size() + 1) << run.out;
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 1), header);
  const ReplayLevelEnd& end = level.end;
  EXPECT_EQ(lines.back(), "level 3, arcade, normal: seed 1, start score 0, lives 3, end won with score " +
                              std::to_string(end.score) + " (level points " + std::to_string(end.level_score) +
                              "), knights saved " + std::to_string(end.knights_saved) + ", lives 3, " +
                              std::to_string(end.frames) + " frames, " + std::to_string(level.packed_size) +
                              " bytes packed, " + std::to_string(level.start.size() + level.inputs.size()) +
                              " raw");

  // A replay of other data is shown, not refused.
  ReplayFile other = replay;
  other.data_digest ^= 1;
  const ToolRun shown = Replay_Tool("info " + Write("other.brivale-replay", Encode_Replay(other)));
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.out.find(", differs from this game's data (" + std::string(digest) + ")\n"), std::string::npos)
      << shown.out;
}

// The window halts the loop after frame 100 in this copy: the re-run leaves
// the loop there, where the recording went on to frame 101.
TEST_F(ReplayTool, AChangedInputIsNamedByItsLevelAndFrame) {
  ReplayFile replay = Recorded_Replay();
  std::vector<std::uint8_t>& inputs = replay.levels.at(0).inputs;
  ASSERT_GT(replay.levels[0].end.frames, 200u);
  const std::size_t at = Frame_End_At(inputs, 100);
  ASSERT_LT(at, inputs.size());
  ASSERT_EQ(inputs[at], std::uint8_t(TapPoint::FrameEnd)) << "no halt asked for there";
  inputs[at] |= 1 << 3;  // the halt request
  ASSERT_EQ(Count_Frames(inputs), long(replay.levels[0].end.frames)) << "the stream still reads";

  const ToolRun run = Replay_Tool("verify " + Write("halted.brivale-replay", Encode_Replay(replay)));
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("differs: level 3 (entry 1), frame 100: ", 0), 0u) << run.out;
  EXPECT_EQ(run.out.find("total:"), std::string::npos) << run.out;
}

TEST_F(ReplayTool, WhatCannotBeReRunIsRefusedInOneLine) {
  const std::vector<std::uint8_t> good = Encode_Replay(Recorded_Replay());
  std::vector<std::uint8_t> later = good;
  later[8] = 2;  // the format version
  ReplayFile other = Recorded_Replay();
  other.data_digest ^= 0x100;
  const std::string text_file = Write("notes.txt", {'h', 'e', 'l', 'l', 'o', '\n'});

  struct Case {
    std::string args, says;
  };
  const Case cases[] = {
      {"verify " + Write("cut.brivale-replay", {good.begin(), good.end() - 100}),
       "cut.brivale-replay: the file is truncated or damaged (its check sum differs)"},
      {"verify " + Write("later.brivale-replay", later),
       "later.brivale-replay: replay format 2, this game reads format 1"},
      {"verify " + Write("other.brivale-replay", Encode_Replay(other)),
       "other.brivale-replay: the replay was recorded with other level data"},
      {"verify " + text_file, "notes.txt: not a Brivale replay"},
      {"info " + text_file, "notes.txt: not a Brivale replay"},
      {"verify " + *folder_ / "missing.brivale-replay", "missing.brivale-replay: cannot be opened"},
      {"verify " + Recorded() + " --data " + folder_->Path(), "(levels.dat, pieces1.dat, pieces2.dat) cannot be read"},
      {"", "a command is needed: verify or info"},
      {"upload " + Recorded(), "unknown command \"upload\""},
      {"verify", "verify needs a replay file"},
      {"info " + Recorded() + " " + Recorded(), "info takes one replay file"},
      {"verify " + Recorded() + " --data", "--data needs a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const ToolRun run = Replay_Tool(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.rfind("brivale-replay: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

TEST_F(ReplayTool, ALevelRecordedWithHintsOnVerifies) {
  // Without the in-game help the Arcade clock runs out; with it the bubble
  // holds the level, so a re-run that showed no hints would end it.
  constexpr int kFrames = 9000;
  const ReplayFile plain = Untouched_Level_With_Hints(false, kFrames);
  ASSERT_EQ(plain.levels.size(), 1u);
  ASSERT_NE(plain.levels[0].end.ending, LevelEnding::None);
  ASSERT_LT(plain.levels[0].end.frames, std::uint32_t(kFrames));
  const ReplayFile held = Untouched_Level_With_Hints(true, kFrames);
  ASSERT_EQ(held.levels.size(), 1u);
  ASSERT_EQ(held.levels[0].end.frames, std::uint32_t(kFrames));
  ASSERT_TRUE(held.levels[0].set_up_with_hints);

  const ToolRun run = Replay_Tool("verify " + Write("hints.brivale-replay", Encode_Replay(held)));
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"level 1, arcade, normal: score 0 (level points 0), "
                                                      "knights saved 0, not ended, 9000 frames",
                                                      "total: game score 0, 1 level, 9000 frames"}));
}
