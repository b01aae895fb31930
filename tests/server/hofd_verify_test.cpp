// The replays' verification without a server: the sandbox launcher with a
// tiny program that shuts itself in as the worker does and then misbehaves
// (each way of being stopped told apart), and the real worker,
// brivale-hofd-verify, in the sandbox on a whole game the auto-player
// recorded: verified as it is, rejected with its reason when tampered with,
// stopped at its CPU limit when inflated with idle frames.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>

#include "hofd_process.h"
#include "recorded_games.h"
#include "replay/data_digest.h"
#include "replay/replay_file.h"
#include "server/replay_check.h"
#include "server/sandbox.h"

namespace hofd {
namespace {
using namespace std::chrono_literals;

SandboxRun Probe(const std::string& mode, std::string_view input = {}, std::chrono::milliseconds wall = 20s) {
  SandboxLimits limits;
  limits.wall = wall;
  return Run_Sandboxed({SANDBOX_PROBE, mode}, input, limits);
}

TEST(Sandbox, EachWayOfBeingStoppedIsToldApart) {
  struct Case {
    const char* mode;
    Stop stop;
    const char* text;
  };
  const Case cases[] = {
      {"spin", Stop::CpuTime, "over its CPU time"},         {"allocate", Stop::Memory, "over its memory"},
      {"open", Stop::ForbiddenCall, "a forbidden call"},    {"socket", Stop::ForbiddenCall, "a forbidden call"},
      {"fork", Stop::ForbiddenCall, "a forbidden call"},    {"exec", Stop::ForbiddenCall, "a forbidden call"},
      {"flood", Stop::CpuTime, "over its CPU time"},
  };
  for (const Case& c : cases) {
    const SandboxRun run = Probe(c.mode);
    EXPECT_EQ(run.end, SandboxRun::End::Signalled) << c.mode;
    EXPECT_EQ(Stop_Of(run), c.stop) << c.mode << ": signal " << run.signal;
    EXPECT_EQ(Stop_Text(run), c.text) << c.mode;
    // Nothing it tried to do got through to its output.
    EXPECT_EQ(run.output.find("opened"), std::string::npos) << c.mode;
    EXPECT_EQ(run.output.find("made"), std::string::npos) << c.mode;
    EXPECT_EQ(run.output.find("forked"), std::string::npos) << c.mode;
    EXPECT_LE(run.output.size(), SandboxLimits{}.most_output) << c.mode;
    EXPECT_LT(run.seconds, 10) << c.mode;
  }
  const SandboxRun fine = Probe("fine");
  EXPECT_EQ(fine.end, SandboxRun::End::Exited);
  EXPECT_EQ(fine.exit_code, 0);
  EXPECT_EQ(fine.output, "fine\n");
  EXPECT_EQ(Stop_Of(fine), Stop::None);
}

TEST(Sandbox, AWaitingProgramIsKilledAtTheWallClockLimit) {
  const SandboxRun run = Probe("sleep", {}, 1s);
  EXPECT_EQ(run.end, SandboxRun::End::WallClock);
  EXPECT_EQ(Stop_Of(run), Stop::WallClock);
  EXPECT_GE(run.seconds, 0.9);
  EXPECT_LT(run.seconds, 5);
}

TEST(Sandbox, ItsInputArrivesWholeAndNoOtherDescriptorIsInherited) {
  const std::string input(3 << 20, 'r');  // far more than a pipe holds
  const SandboxRun echo = Probe("echo", input);
  EXPECT_EQ(echo.end, SandboxRun::End::Exited);
  EXPECT_EQ(echo.output, std::to_string(input.size()) + "\n");

  // A descriptor of ours without O_CLOEXEC is not passed on.
  const int leaked = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(leaked, 0);
  const SandboxRun fds = Probe("fds");
  ::close(leaked);
  EXPECT_EQ(fds.output, "0\n");

  EXPECT_EQ(Run_Sandboxed({"/nonexistent/program"}, "", SandboxLimits{}).end, SandboxRun::End::NotStarted);
  // The caller's cancel ends a run at once.
  std::atomic<bool> cancel{true};
  EXPECT_EQ(Run_Sandboxed({SANDBOX_PROBE, "sleep"}, "", SandboxLimits{}, &cancel).end, SandboxRun::End::Cancelled);
}

// ---- the worker on the auto-player's whole game ----

class Worker : public ::testing::Test {
 protected:
  // The auto-player's whole games: an Arcade game it completes, an
  // Adventure game that ends when its last life is lost.
  static void SetUpTestSuite() {
    folder_ = new hofd_test::TempFolder;
    const hofd_test::WholeGames& games = hofd_test::Recorded_Whole_Games(BRIVALE_BIN_DIR);
    ASSERT_TRUE(games.error.empty()) << games.error;
    completed_ = &games.completed;
    game_over_ = &games.game_over;
  }
  static void TearDownTestSuite() { delete folder_; }
  static ReplayFile Decoded(const std::vector<std::uint8_t>& bytes) { return hofd_test::Decoded(bytes); }
  static ReplayFile Recorded() { return Decoded(*completed_); }
  static ExpectedResult Expected(const ReplayFile& replay) {
    return {replay.game_id, replay.result.score, replay.result.level, replay.mode, replay.difficulty};
  }
  static WorkerSetup Setup(int cpu_seconds = 60) { return {VERIFY_WORKER, BRIVALE_BIN_DIR, cpu_seconds, 512}; }

  static hofd_test::TempFolder* folder_;
  static const std::vector<std::uint8_t>* completed_;
  static const std::vector<std::uint8_t>* game_over_;
};
hofd_test::TempFolder* Worker::folder_ = nullptr;
const std::vector<std::uint8_t>* Worker::completed_ = nullptr;
const std::vector<std::uint8_t>* Worker::game_over_ = nullptr;

TEST_F(Worker, AWholeGameAsRecordedIsVerified) {
  for (const std::vector<std::uint8_t>* bytes : {completed_, game_over_}) {
    const ReplayFile replay = Decoded(*bytes);
    ASSERT_TRUE(replay.result.finished);
    const Verdict v = Check_Replay(Setup(), Expected(replay), *bytes);
    EXPECT_EQ(v.outcome, Verdict::Outcome::Verified) << v.reason;
    EXPECT_EQ(v.state, ReplayState::Verified);
    EXPECT_EQ(v.reason, "");
  }
  EXPECT_TRUE(Decoded(*completed_).result.completed);
  EXPECT_FALSE(Decoded(*game_over_).result.completed);
}

TEST_F(Worker, ATamperedReplayIsRejectedWithTheLevelAndFrameWhereItDiffers) {
  ReplayFile replay = Recorded();
  ASSERT_GT(replay.levels.size(), 5u);
  // One byte of level 5's inputs: a halt asked for at the end of frame 100,
  // where the recorded game went on.
  std::vector<std::uint8_t>& inputs = replay.levels[4].inputs;
  const std::size_t at = Frame_End_At(inputs, 100);
  ASSERT_LT(at, inputs.size());
  inputs[at] |= 1 << 3;
  const Verdict v = Check_Replay(Setup(), Expected(replay), Encode_Replay(replay));
  EXPECT_EQ(v.outcome, Verdict::Outcome::Rejected);
  EXPECT_EQ(v.state, ReplayState::Rejected);
  EXPECT_TRUE(std::regex_search(v.reason, std::regex("^its re-run differs: level 5 \\(entry 5\\), frame 100: ")))
      << v.reason;
}

TEST_F(Worker, WhatItRefusesBeforeTheReRunItNames) {
  const ReplayFile replay = Recorded();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    ExpectedResult expected;
    const char* reason;
  };
  ExpectedResult other_game = Expected(replay), other_score = Expected(replay);
  other_game.game += 1;
  other_score.score += 5;
  ReplayFile other_data = replay;
  other_data.data_digest ^= 1;
  ReplayFile partial = replay;
  partial.result.finished = false;
  std::vector<std::uint8_t> truncated(completed_->begin(), completed_->begin() + std::ptrdiff_t(completed_->size() / 2));
  const std::vector<Case> cases = {
      {"truncated", truncated, Expected(replay), "the replay cannot be read: "},
      {"another game id", *completed_, other_game, "it belongs to another game id"},
      {"another score", *completed_, other_score, "its end differs from the uploaded score: "},
      {"other data", Encode_Replay(other_data), Expected(replay), "it was made with other level data"},
      {"not the whole game", Encode_Replay(partial), Expected(replay), "it does not hold the whole game"},
      {"over 1 MiB", std::vector<std::uint8_t>((1 << 20) + 1, 0), Expected(replay), "the replay cannot be read: "},
  };
  for (const Case& c : cases) {
    const Verdict v = Check_Replay(Setup(), c.expected, c.bytes);
    EXPECT_EQ(v.outcome, Verdict::Outcome::Rejected) << c.what << ": " << v.reason;
    EXPECT_EQ(v.reason.rfind(c.reason, 0), 0u) << c.what << ": " << v.reason;
  }
  // The server's own faults leave the result pending.
  WorkerSetup no_data = Setup();
  no_data.data = folder_->Path();
  EXPECT_EQ(Check_Replay(no_data, Expected(replay), *completed_).outcome, Verdict::Outcome::Failed);
  WorkerSetup no_worker = Setup();
  no_worker.program = folder_->Path() + "/brivale-hofd-verify";
  EXPECT_EQ(Check_Replay(no_worker, Expected(replay), *completed_).outcome, Verdict::Outcome::Failed);
}

// Level 1 of the Adventure game (no clock runs out there) begins with idle
// frames, the first frame's inputs again, up to the reader's limit for a
// level: a re-run of several seconds, stopped at 1.
TEST_F(Worker, AReplayInflatedWithIdleFramesIsStoppedAtItsCpuLimit) {
  const ReplayFile replay = hofd_test::Inflated_With_Idle_Frames(Decoded(*game_over_));
  ASSERT_GT(replay.levels[0].inputs.size(), Decoded(*game_over_).levels[0].inputs.size() * 10);
  const std::vector<std::uint8_t> bytes = Encode_Replay(replay);
  ASSERT_LE(bytes.size(), std::size_t(1) << 20);
  std::string error;
  ASSERT_TRUE(Decode_Replay(bytes, error)) << error;

  const Verdict v = Check_Replay(Setup(1), Expected(replay), bytes);
  EXPECT_EQ(v.outcome, Verdict::Outcome::Stopped) << v.reason;
  EXPECT_EQ(v.state, ReplayState::Rejected);
  EXPECT_EQ(v.reason, "its re-run was stopped: over its CPU time");
}

}  // namespace
}  // namespace hofd
