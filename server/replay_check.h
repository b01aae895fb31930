// One replay re-run by the verifier worker (brivale-hofd-verify) in the
// sandbox, and what its end means for the result: verified, rejected with
// the worker's reason, rejected because its limits stopped it, or a failure
// of the server's own (the worker missing, the data unreadable, a stop of
// the server) that leaves the result pending for another try.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "server/replay_refusal.h"
#include "server/store.h"

namespace hofd {

struct WorkerSetup {
  std::string program;  // brivale-hofd-verify
  std::string data;     // the folder with levels.dat, pieces1.dat, pieces2.dat
  int cpu_seconds = 60;
  int memory_mb = 512;
};

struct Verdict {
  enum class Outcome { Verified, Rejected, Stopped, Failed };
  Outcome outcome = Outcome::Failed;
  // Verified or Rejected (Stopped is Rejected too); None for Failed.
  ReplayState state = ReplayState::None;
  std::string reason;  // Rejected: why; Failed: what went wrong, for the log
  double seconds = 0;  // the worker's wall-clock time
};
// "verified", "rejected", "stopped", "failed": as /metrics counts them.
const char* Outcome_Text(Verdict::Outcome outcome);

// The worker's command line for a result.
std::vector<std::string> Worker_Command(const WorkerSetup& setup, const ExpectedResult& expected);

// Runs the worker on `replay` for a result saying `expected`. `cancel` stops
// it (the verdict is then Failed).
Verdict Check_Replay(const WorkerSetup& setup, const ExpectedResult& expected, const std::vector<std::uint8_t>& replay,
                     const std::atomic<bool>* cancel = nullptr);

// The paths a brivale-hofd at `executable_folder` looks in by default: the
// worker and the data beside it (a build tree), then where the package puts
// them (`installed_worker`, `installed_data`: relative to the executable's
// folder).
std::string Default_Worker(const std::string& executable_folder, const std::string& installed_worker);
std::string Default_Game_Data(const std::string& executable_folder, const std::string& installed_data);

}  // namespace hofd
