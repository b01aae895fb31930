/*
 * Turns a sandboxed run of the verifier worker into a verdict for one result. Worker_Command
 * builds the argument list from the setup and the expected result, and Check_Replay hands it and
 * the replay bytes to Run_Sandboxed, then reads the run's end and only the first line of the
 * worker's output. A cancel, a worker that cannot start, or an exit without a recognised line
 * leaves the verdict Failed with state None, so the result stays pending. A limit stop, a
 * "verified" line or a "rejected: " line gives a decided state. Default_Worker and
 * Default_Game_Data choose the paths a setup starts from.
 */
#include "server/replay_check.h"

#include <filesystem>

#include "server/sandbox.h"

namespace hofd {
namespace {
// Both are matched only against the first output line, and only when the exit code is 0.
constexpr std::string_view kVerified = "verified", kRejected = "rejected: ";
}  // namespace

const char* Outcome_Text(Verdict::Outcome outcome) {
  switch (outcome) {
    case Verdict::Outcome::Verified: return "verified";
    case Verdict::Outcome::Rejected: return "rejected";
    case Verdict::Outcome::Stopped: return "stopped";
    case Verdict::Outcome::Failed: return "failed";
  }
  // Reached only for a value outside the four enumerators, such as one cast from an integer; it is
  // reported as a failure.
  return "failed";
}

// Each number goes as its own decimal argument after its flag: the program, then eight flag and
// value pairs, 17 strings in all.
std::vector<std::string> Worker_Command(const WorkerSetup& setup, const ExpectedResult& expected) {
  return {setup.program,
          "--data",        setup.data,
          "--game",        std::to_string(expected.game),
          "--score",       std::to_string(expected.score),
          "--level",       std::to_string(expected.level),
          "--mode",        std::to_string(expected.mode),
          "--difficulty",  std::to_string(expected.difficulty),
          "--cpu-seconds", std::to_string(setup.cpu_seconds),
          "--memory-mb",   std::to_string(setup.memory_mb)};
}

Verdict Check_Replay(const WorkerSetup& setup, const ExpectedResult& expected, const std::vector<std::uint8_t>& replay,
                     const std::atomic<bool>* cancel) {
  SandboxLimits limits;
  // The CPU limit ends a busy worker; the wall clock one that waits (a
  // machine so loaded that the worker cannot get its CPU time is stopped
  // too, as over its time).
  limits.wall = std::chrono::seconds(2 * setup.cpu_seconds + 10);
  const SandboxRun run =
      Run_Sandboxed(Worker_Command(setup, expected),
                    std::string_view(reinterpret_cast<const char*>(replay.data()), replay.size()), limits, cancel);
  Verdict verdict;
  verdict.seconds = run.seconds;
  // With no newline, find gives npos and substr takes the whole output, so a worker that prints
  // the word without a newline still counts.
  std::string line = run.output.substr(0, run.output.find('\n'));
  if (run.end == SandboxRun::End::NotStarted) {
    verdict.reason = "the verifier " + setup.program + " cannot be started";
  } else if (run.end == SandboxRun::End::Cancelled) {
    verdict.reason = "the re-run was cancelled";
  } else if (Stop_Of(run) != Stop::None) {
    verdict.outcome = Verdict::Outcome::Stopped;
    verdict.state = ReplayState::Rejected;
    verdict.reason = "its re-run was stopped: " + Stop_Text(run);
  } else if (run.exit_code == 0 && line == kVerified) {
    verdict.outcome = Verdict::Outcome::Verified;
    verdict.state = ReplayState::Verified;
  } else if (run.exit_code == 0 && line.starts_with(kRejected) && line.size() > kRejected.size()) {
    verdict.outcome = Verdict::Outcome::Rejected;
    verdict.state = ReplayState::Rejected;
    verdict.reason = One_Line(line.substr(kRejected.size()));
  } else {
    // The exit code and the first line go into the log reason, cut to 300 bytes by One_Line.
    verdict.reason = One_Line("the verifier failed (exit " + std::to_string(run.exit_code) + "): " + line);
  }
  return verdict;
}

namespace {
// `folder`/`installed`, normalised, without a trailing slash.
std::string Installed(const std::string& folder, const std::string& installed) {
  // lexically_normal resolves ".." in the relative path without reading the disk: "/usr/bin" with
  // "../lib/x/" gives "/usr/lib/x/", and the loop drops the final slash but keeps a lone "/".
  std::string text = (std::filesystem::path(folder) / installed).lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}
}  // namespace

std::string Default_Worker(const std::string& executable_folder, const std::string& installed_worker) {
  std::error_code error;
  const std::filesystem::path beside = std::filesystem::path(executable_folder) / "brivale-hofd-verify";
  // The error_code overload never throws here; an error counts as not existing, and the installed
  // path is used.
  if (std::filesystem::exists(beside, error)) return beside.string();
  return Installed(executable_folder, installed_worker) + "/brivale-hofd-verify";
}

std::string Default_Game_Data(const std::string& executable_folder, const std::string& installed_data) {
  std::error_code error;
  // The build tree is recognised by levels.dat alone, and the folder is then returned as given,
  // not normalised.
  if (std::filesystem::exists(std::filesystem::path(executable_folder) / "levels.dat", error)) return executable_folder;
  return Installed(executable_folder, installed_data);
}

}  // namespace hofd
