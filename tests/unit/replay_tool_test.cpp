// brivale-replay from a shell, on replays brivale-bot --record wrote: verify
// plays them again and prints each level and the total, names the level and
// frame where a changed input makes the re-run differ, and refuses a file it
// cannot re-run in one line; info prints the header. A level recorded with
// hints on verifies too: the tool shows the hints as the game does.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/app_state.h"
#include "online/hof_protocol.h"
#include "persist/player_table.h"
#include "platform/files.h"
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
#include "support/tap_streams.h"
#include "support/audio_fixture.h"
#include "support/bmp_fixture.h"
#include "support/fake_hof_server.h"
#include "support/run_command.h"

namespace {
// Result of one run of the tool: its exit status, the text it wrote to standard output, and the
// text it wrote to standard error.
struct ToolRun {
  int status;
  std::string out, err;
};

// Shares one temporary folder and one bot recording across every test in the suite, so the
// recording is made once and each test reads it or writes altered copies beside it.
class ReplayTool : public ::testing::Test {
 protected:
  // Runs the bot once for the whole suite with one level, one seed and one job, so exactly one
  // replay file is expected; the check on the count line makes a silent failure to record stop the
  // suite here.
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

  // The file name repeats the level, difficulty, mode and seed given to the bot above; changing
  // those arguments means changing this name too.
  static std::string Recorded() { return *folder_ / "level03-normal-arcade-seed1.brivale-replay"; }
  // On a read failure the EXPECT records the error and an empty ReplayFile comes back, so callers
  // then fail on their own size or index checks instead of crashing.
  static ReplayFile Recorded_Replay() {
    std::string error;
    std::optional<ReplayFile> replay = Read_Replay_File(Recorded(), error);
    EXPECT_TRUE(replay) << error;
    return replay.value_or(ReplayFile{});
  }
  // Writes in binary and replaces any file of the same name, and tests reuse names such as
  // other.brivale-replay, so each test writes the bytes it needs right before using them.
  static std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = *folder_ / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }

  // The tool's exit status and what it printed on each stream.
  // `environment`: shell assignments put before the command.
  static ToolRun Replay_Tool(const std::string& args, const std::string& environment = "") {
    // Standard error goes to one file in the shared folder that every run overwrites, so it must
    // be read back before the next run.
    const std::string err_file = *folder_ / "stderr.txt";
    ToolRun run;
    // The parentheses run the command in a subshell so the environment assignments apply only to
    // the tool; stdin from /dev/null keeps a tool that waits for input from hanging the test.
    run.status = Run_Command("(" + environment + " " + Program_Folder_For_Tests() + "/brivale-replay " + args + " 2>" + err_file +
                                 " </dev/null)",
                             run.out);
    std::ifstream err(err_file);
    // Reads the whole stderr file; if the tool wrote nothing the string stays empty, which several
    // tests require.
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
  }

  static TempFolder* folder_;
};
TempFolder* ReplayTool::folder_ = nullptr;

// Splits on newlines without keeping them; a final newline adds no empty line, while a last line
// without one is still kept. For example "a\nb\n" and "a\nb" both give {"a","b"}, "a\n\n" gives
// {"a",""}, and "" gives no lines.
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
  // Global game state is cleared before any option is set, so nothing from an earlier test or the
  // other call leaks into this recording.
  Game = {};
  Reset_App_State();
  Forget_Session_Extras();
  // Hints are switched on in both option sets before Refill_Hints, so the level starts with hints
  // in both calls; only the hooks set below differ.
  Options.ShowHints = RulesOptions.ShowHints = true;
  Options.SoundOn = false;
  Game.Level = 1;
  Game.Difficulty = 1;
  Game.GameMode = 1;
  Game.Lives = 3;
  Game.GameId = 77;
  Refill_Hints(1);
  // Recording starts before the level is entered so the level's set-up goes into the replay; a
  // missing digest is recorded as 0.
  Start_Recording(Game_Data_Digest(bin).value_or(0), "1.06");
  NullDisplay display;
  VirtualClock clock;
  Begin_Recorded_Level(7);
  // The host is reset first so hint hooks from an earlier call do not stay; only with in_game_help
  // do the selection and bubble hooks get installed.
  Loop_Host = {};
  Loop_Host.Window = &display;
  if (in_game_help) {
    Loop_Host.Select_Hint = Select_Hint;
    Loop_Host.Serve_Hint_Bubble = Serve_Hint_Bubble;
  }
  // The virtual clock must be installed before the level is entered, so the loop's timing reads it
  // from the first frame.
  Init_Clock(clock);
  Stage.CreateAtSize(800, 600);
  Enter_Level_Loop();
  // Each frame runs before the clock moves 25000 microseconds, so 9000 frames are 225 seconds of
  // virtual time. When a frame ends the level, the loop is wrapped up and no further frames are
  // run or recorded.
  for (int frame = 0; frame < frames; ++frame) {
    const bool ended = Run_Frame(false);
    clock.Advance_Us(25000);
    if (ended) {
      Wrap_Up_Loop();
      break;
    }
  }
  // The replay is copied before recording stops. The host and the timing clock are then cleared
  // because the display and clock are locals of this function and would dangle once it returns.
  ReplayFile replay = *Current_Replay();
  Stop_Recording();
  Loop_Host = {};
  Timing.clock = nullptr;
  return replay;
}

}  // namespace

// Checks stdout line for line: one line per level, built from the recorded level end, then a total
// line; nothing may appear on stderr.
TEST_F(ReplayTool, VerifyPrintsEachLevelAndTheTotal) {
  const ReplayFile replay = Recorded_Replay();
  ASSERT_EQ(replay.levels.size(), 1u);
  const ReplayLevelEnd& end = replay.levels[0].end;
  ASSERT_EQ(end.ending, LevelEnding::Won) << "the auto-player wins level 3 on Normal";

  const ToolRun run = Replay_Tool("verify " + Recorded());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  // The frame count appears twice, once in the level line and once in the total.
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
  // The digest is printed as 16 zero-padded hex digits, the form the tool is expected to use; 20
  // bytes hold those and the terminator.
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(replay.data_digest));
  // The header line is expected to say "matches" only if the recording's digest equals this
  // build's data digest, so that is asserted first.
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
  // The output is the header followed by one line per level; the recording has a single level, so
  // exactly one more line.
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
  // Flipping the lowest bit is enough to make the digest differ. The note then shows this game's
  // own digest, which is the unchanged value formatted above.
  other.data_digest ^= 1;
  const ToolRun shown = Replay_Tool("info " + Write("other.brivale-replay", Encode_Replay(other)));
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.out.find(", differs from this game's data (" + std::string(digest) + ")\n"), std::string::npos)
      << shown.out;
}

// The window halts the loop after frame 100 in this copy: the re-run leaves
// the loop there, where the recording went on to frame 101.
TEST_F(ReplayTool, AChangedInputIsNamedByItsLevelAndFrame) {
  // Sets the halt bit on frame 100's frame-end marker, so the re-run stops there while the
  // recording goes on, and the tool must report that first difference.
  ReplayFile replay = Recorded_Replay();
  std::vector<std::uint8_t>& inputs = replay.levels.at(0).inputs;
  // More than 200 frames keeps frame 100 well inside the level, so the recorded run really
  // continues past it.
  ASSERT_GT(replay.levels[0].end.frames, 200u);
  const std::size_t at = Frame_End_At(inputs, 100);
  ASSERT_LT(at, inputs.size());
  // The marker must be a plain frame end, so OR-ing in the halt bit changes the input instead of
  // leaving it as it was.
  ASSERT_EQ(inputs[at], std::uint8_t(TapPoint::FrameEnd)) << "no halt asked for there";
  inputs[at] |= 1 << 3;  // the halt request
  // The stream must still decode to the same frame count, so the tool fails on replaying it, not
  // on reading it.
  ASSERT_EQ(Count_Frames(inputs), long(replay.levels[0].end.frames)) << "the stream still reads";

  const ToolRun run = Replay_Tool("verify " + Write("halted.brivale-replay", Encode_Replay(replay)));
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_FALSE(lines.empty());
  // rfind with position 0 only matches at the start, so this is a prefix test on the last line;
  // whatever the tool adds after "frame 100: " is not checked.
  EXPECT_EQ(lines.back().rfind("differs: level 3 (entry 1), frame 100: ", 0), 0u) << run.out;
  // A differing level stops the run before the total line is printed.
  EXPECT_EQ(run.out.find("total:"), std::string::npos) << run.out;
}

TEST_F(ReplayTool, WhatCannotBeReRunIsRefusedInOneLine) {
  const std::vector<std::uint8_t> good = Encode_Replay(Recorded_Replay());
  // A copy whose format version byte reads 2 must be refused as a later format, not as damaged.
  std::vector<std::uint8_t> later = good;
  later[8] = 2;  // the format version
  ReplayFile other = Recorded_Replay();
  // The same digest change that info only shows must make verify refuse the file, since its level
  // data differs.
  other.data_digest ^= 0x100;
  const std::string text_file = Write("notes.txt", {'h', 'e', 'l', 'l', 'o', '\n'});

  struct Case {
    std::string args, says;
  };
  // Each case must exit with status 2, print nothing on stdout, and write one stderr line that
  // starts with the tool's name and holds the expected text. Cutting 100 bytes off the end must
  // trip the checksum, and pointing --data at the replay folder, which holds no game data, must
  // name the three data files.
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
      {"", "a command is needed: verify, info or upload"},
      {"send " + Recorded(), "unknown command \"send\""},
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

// The plain recording must end before 9000 frames and the helped one must last all of them, which
// shows the hints change the run. The tool therefore has to show hints to reproduce the helped
// level.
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
  // The level must be marked as set up with hints, since that flag is what the tool can use to
  // show them again.
  ASSERT_TRUE(held.levels[0].set_up_with_hints);

  const ToolRun run = Replay_Tool("verify " + Write("hints.brivale-replay", Encode_Replay(held)));
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"level 1, arcade, normal: score 0 (level points 0), "
                                                      "knights saved 0, not ended, 9000 frames",
                                                      "total: game score 0, 1 level, 9000 frames"}));
}

// ---- upload ---------------------------------------------------------------

namespace {
// The recorded level as a finished game: it ended on level 3 with its score.
ReplayFile Finished(const ReplayFile& recorded) {
  // Copies the recording and gives it a game id and a result, with the fields in the order
  // ReplayFile's result declares them. The upload test expects the form to carry the level's end
  // score and level 3 from here.
  ReplayFile game = recorded;
  game.game_id = 90210;
  game.result = {true, false, recorded.levels.at(0).end.score, 3, 0};
  return game;
}
}  // namespace

// A server on this machine; the game's folders in a folder of the test's,
// with a player table whose current player has id 31337.
class ReplayUpload : public ReplayTool {
 protected:
  // Each test starts with a server that accepts forms and keeps replays. It also gets a data
  // folder whose player table makes slot 0 the current player with id 31337, and a finished copy
  // of the recording.
  void SetUp() override {
    server.Accept_Form();
    server.Keep_Replays();
    const std::string folder = data / "WENDRA/Brivale";
    ASSERT_TRUE(Create_Folders(folder));
    PlayerTable = {};
    PlayerTable.Players[0] = {"Ann", 1, 1, 1, 31337};
    // The other slots get empty names and their own index as id, so every slot is defined and only
    // slot 0 can match id 31337.
    for (int s = 1; s < kPlayerSlots; ++s) PlayerTable.Players[std::size_t(s)] = {"", s + 1, 0, 0, s};
    ASSERT_TRUE(Write_File_Atomic(folder + "/ptable.dat", Player_Table_Bytes()));
    finished = Write("finished.brivale-replay", Encode_Replay(Finished(Recorded_Replay())));
  }
  // Pointing both XDG folders at the test's temporary folders makes the tool read this player
  // table. An empty server URL leaves the server unset, which one refusal case relies on.
  std::string Environment(const std::string& server_url) const {
    return "XDG_DATA_HOME=" + data.Path() + " XDG_CONFIG_HOME=" + config.Path() +
           " BRIVALE_HOF_SERVER=" + server_url;
  }
  ToolRun Upload(const std::string& args) { return Replay_Tool("upload " + args, Environment(server.Url())); }

  FakeHofServer server;
  TempFolder data, config;
  std::string finished;
};

TEST_F(ReplayUpload, TheFormFromTheReplaysResultThenTheReplayAndWhatEachAnswerPrints) {
  const ReplayFile game = Finished(Recorded_Replay());
  struct Case {
    const char* what;
    FakeHofServer::Reply form, replay;
    std::string player_option;
    std::vector<std::string> lines;
    int status;
    std::int64_t player;
    bool replay_sent;
  };
  const FakeHofServer::Reply taken{200, "Succeded", "text/html"}, kept{202, "kept", "text/plain"};
  // A 200 reply with the body "Refused" must count as a failed upload and stop the replay from
  // being sent, so the status code alone does not decide success.
  const Case cases[] = {
      {"both taken", taken, kept, "--player 5", {"upload ok", "replay ok"}, 0, 5, true},
      {"the game's current player", taken, kept, "", {"upload ok", "replay ok"}, 0, 31337, true},
      {"a server without replays", taken, {404, "not here", "text/plain"}, "", {"upload ok", "replay failed"}, 1, 31337, true},
      {"the replay refused", taken, {422, "its end differs", "text/plain"}, "", {"upload ok", "replay failed"}, 1, 31337, true},
      {"the form refused", {200, "Refused", "text/html"}, kept, "", {"upload failed", "replay failed"}, 1, 31337, false},
      {"the server failing", {500, "oops", "text/html"}, kept, "", {"upload failed", "replay failed"}, 1, 31337, false},
  };
  // The server keeps requests across cases, so the expected counts grow case by case. The replay
  // count grows only when a case expects the replay to be sent.
  std::size_t forms = 0, replays = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.Set("POST", std::string(hof::kUploadPath), c.form);
    server.Set("POST", std::string(hof::kReplayPath), c.replay);
    // The name goes in as a multi-byte character and must come back in the game's code page, as
    // checked below.
    const ToolRun run = Upload(finished + " --name \"Ann-Kristin \xC3\x96st\" " + c.player_option);
    EXPECT_EQ(Lines(run.out), c.lines) << run.err;
    EXPECT_EQ(run.status, c.status);
    const auto form_requests = server.Requests_To(std::string(hof::kUploadPath));
    const auto replay_requests = server.Requests_To(std::string(hof::kReplayPath));
    ASSERT_EQ(form_requests.size(), ++forms);
    ASSERT_EQ(replay_requests.size(), replays += c.replay_sent);
    // Only the last form request belongs to the current case; earlier ones stay in the server's
    // list.
    const hof::ParsedUpload parsed = hof::Parse_Upload(form_requests.back().body);
    ASSERT_TRUE(parsed.upload) << parsed.refusal;
    const hof::Upload& u = *parsed.upload;
    EXPECT_EQ(u.name, "Ann-Kristin \xD6st") << "in the game's code page";
    EXPECT_EQ(u.score, game.result.score);
    EXPECT_TRUE(hof::Check_Code_Matches(u.score, u.code));
    // With no --player the id comes from the current player in the table (31337); with --player
    // that value is used.
    EXPECT_EQ(u.player, c.player);
    // Mode and difficulty 1 are the same values that produce "arcade, normal" in the hints
    // recording above.
    EXPECT_EQ(u.mode, 1);
    EXPECT_EQ(u.level, 3);
    EXPECT_EQ(u.difficulty, 1);
    EXPECT_EQ(u.game, 90210);
    EXPECT_EQ(form_requests.back().content_type, hof::kFormContentType);
    if (c.replay_sent) {
      const FakeHofServer::Request& r = replay_requests.back();
      EXPECT_EQ(r.Query("gid"), "90210");
      EXPECT_EQ(r.Query("player"), std::to_string(c.player));
      EXPECT_EQ(r.content_type, hof::kReplayContentType);
      const std::vector<std::uint8_t> file = Read_File(finished).value_or(std::vector<std::uint8_t>{});
      // The replay request's body must be the file's bytes unchanged, not re-encoded from the
      // parsed replay.
      EXPECT_EQ(r.body, std::string(file.begin(), file.end())) << "the file's bytes as they are";
    }
  }
}

TEST_F(ReplayUpload, WhatIsRefusedBeforeAnythingIsSent) {
  // The recording as written by the bot has no game result, so upload must refuse it as a game
  // that did not end.
  const std::string unfinished = Write("unfinished.brivale-replay", Encode_Replay(Recorded_Replay()));
  // An empty data folder has no player table, so without --player there is no current player to
  // take the id from.
  TempFolder empty_data;
  struct Case {
    const char* what;
    std::string args, environment, says;
  };
  const std::string normal = Environment(server.Url());
  const Case cases[] = {
      {"a game that did not end", unfinished + " --name Ann", normal, "did not end"},
      {"no name", finished, normal, "--name"},
      {"an empty name", finished + " --name '   '", normal, "--name"},
      {"a player id out of range", finished + " --name Ann --player 2147483647", normal, "--player"},
      {"a player id that is no number", finished + " --name Ann --player 12x", normal, "--player"},
      {"no server set", finished + " --name Ann", Environment(""), "no Internet Hall of Fame server"},
      {"no current player", finished + " --name Ann",
       "XDG_DATA_HOME=" + empty_data.Path() + " XDG_CONFIG_HOME=" + config.Path() + " BRIVALE_HOF_SERVER=" +
           server.Url(),
       "--player"},
      {"no replay", (*folder_ / "missing.brivale-replay") + " --name Ann", normal, "missing.brivale-replay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun run = Replay_Tool("upload " + c.args, c.environment);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  // None of these cases may reach the server, so the request list is still empty after all of
  // them.
  EXPECT_TRUE(server.Requests().empty());
  // --name and --player belong to upload.
  EXPECT_EQ(Replay_Tool("verify " + finished + " --name Ann").status, 2);
}
