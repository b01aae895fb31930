// brivale-hofd-verify: re-runs one uploaded replay for brivale-hofd, shut in
// (see confinement.h). brivale-hofd starts it through its sandbox launcher:
//   brivale-hofd-verify --data DIR --game G --score S --level L --mode M
//                       --difficulty D --cpu-seconds N --memory-mb N
// with the replay's bytes on stdin. It prints one line and exits 0:
//   verified
//   rejected: <why>
// A worker that cannot do its work (its command line, the data folder, its
// limits) prints "error: <why>" and exits 2: the result then waits for
// another try, as it is the server's fault, not the replay's.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/hof_protocol.h"
#include "replay/data_digest.h"
#include "replay/replay_file.h"
#include "replay/replay_rerun.h"
#include "screens/in_game_help.h"
#include "server/replay_refusal.h"
#include "server/verify/confinement.h"

namespace {
using namespace hofd;

struct WorkerOptions {
  std::string data;
  ExpectedResult expected;
  SelfLimits limits;
};

template <class Number>
bool Read_Number(const std::string& text, Number least, Number most, Number& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= least && value <= most;
}

constexpr const char* kUsage =
    "Usage: brivale-hofd-verify --data DIR --game G --score S --level L --mode M --difficulty D\n"
    "                           --cpu-seconds N --memory-mb N  < REPLAY\n"
    "Re-runs one uploaded replay for brivale-hofd, which starts it: limited to N CPU\n"
    "seconds and N MiB, no file written or opened once DIR's level data is read, no\n"
    "network, no program started. Prints \"verified\" or \"rejected: REASON\", or\n"
    "\"error: WHY\" with status 2 when it cannot do its work.\n";

// Nothing, with `error` set to one line, when the command line is not usable.
std::optional<WorkerOptions> Read_Options(const std::vector<std::string>& args, std::string& error) {
  WorkerOptions o;
  int memory_mb = 512;
  std::vector<std::string> missing = {"--data", "--game",       "--score",       "--level",
                                      "--mode", "--difficulty", "--cpu-seconds", "--memory-mb"};
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string& name = args[i];
    if (std::find(missing.begin(), missing.end(), name) == missing.end()) {
      error = "unknown option \"" + name + "\" (or given twice)";
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return std::nullopt;
    }
    const std::string& value = args[i + 1];
    bool ok = true;
    if (name == "--data") {
      o.data = value;
      ok = !value.empty();
    } else if (name == "--game") {
      ok = Read_Number<std::int64_t>(value, INT64_MIN, INT64_MAX, o.expected.game);
    } else if (name == "--score") {
      ok = Read_Number<std::int64_t>(value, INT64_MIN, INT64_MAX, o.expected.score);
    } else if (name == "--level") {
      ok = Read_Number(value, 0, 1000, o.expected.level);
    } else if (name == "--mode") {
      ok = Read_Number(value, 0, 1000, o.expected.mode);
    } else if (name == "--difficulty") {
      ok = Read_Number(value, 0, 1000, o.expected.difficulty);
    } else if (name == "--cpu-seconds") {
      ok = Read_Number(value, 1, 86400, o.limits.cpu_seconds);
    } else if (name == "--memory-mb") {
      ok = Read_Number(value, 16, 65536, memory_mb);
    }
    if (!ok) {
      error = name + ": \"" + value + "\" is not a usable value";
      return std::nullopt;
    }
    std::erase(missing, name);
  }
  if (!missing.empty()) {
    error = missing.front() + " is missing (brivale-hofd-verify --help)";
    return std::nullopt;
  }
  o.limits.memory_bytes = std::size_t(memory_mb) << 20;
  return o;
}

// write(2) alone: after the filter is on there is no stdio set-up to lean on.
int Say(std::string line, int status) {
  line = One_Line(std::move(line)) + "\n";
  for (std::size_t sent = 0; sent < line.size();) {
    const ssize_t n = ::write(STDOUT_FILENO, line.data() + sent, line.size() - sent);
    if (n <= 0) break;
    sent += std::size_t(n);
  }
  return status;
}
int Error(const std::string& why) { return Say("error: " + why, 2); }
int Rejected(const std::string& why) { return Say("rejected: " + why, 0); }

// The replay from stdin; nothing when it is longer than an upload may be.
std::optional<std::vector<std::uint8_t>> Read_Input() {
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
    if (bytes.size() > hof::kMostReplayBody) return std::nullopt;
  }
  return bytes;
}

int Verify(const WorkerOptions& o) {
  std::string error;
  if (!Limit_Self(o.limits, error)) return Error(error);
  const std::optional<std::vector<std::uint8_t>> bytes = Read_Input();
  // The data is read before the filter forbids opening files.
  const std::optional<std::uint64_t> digest = Game_Data_Digest(o.data);
  if (!digest) return Error("the level data in " + o.data + " cannot be read");
  Load_Rerun_Data(o.data);
  if (!Forbid_All_But_Computing(error)) return Error(error);

  if (!bytes) return Rejected("the replay cannot be read: it is longer than an upload may be");
  const std::optional<ReplayFile> replay = Decode_Replay(*bytes, error);
  if (!replay) return Rejected(Unreadable_Reason(error));
  if (std::optional<ReplayRefusal> refusal = Refuse_Replay(*replay, o.expected, *digest))
    return Rejected(refusal->reason);
  const RerunReport report = Rerun_Replay(*replay, Select_Hint, Serve_Hint_Bubble);
  if (!report.same) return Rejected("its re-run differs: " + report.difference);
  if (!report.game_ended) return Rejected("its re-run does not end the game");
  return Say("verified", 0);
}
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--help") return std::fputs(kUsage, stdout), 0;
  std::string error;
  const std::optional<WorkerOptions> options = Read_Options(args, error);
  if (!options) {
    std::fprintf(stderr, "brivale-hofd-verify: %s\n", error.c_str());
    return 2;
  }
  return Verify(*options);
}
