/*
 * Wraps another Store so that every operation is timed. Each override forwards to inner_ through
 * Timed, under a fixed operation name. Timed measures the call with the steady clock and reports
 * the elapsed seconds to Metrics under that name. Results and exceptions pass through unchanged.
 */
#include "server/timed_store.h"

#include <chrono>

namespace hofd {

template <class Call>
auto TimedStore::Timed(const char* operation, Call call) -> decltype(call()) {
  // The elapsed time is recorded in the destructor, so it is observed both on return and when the
  // call throws, such as a StoreError.
  struct Timer {
    Metrics& metrics;
    const char* operation;
    // start is set when timer is constructed, just before call() runs.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    ~Timer() {
      metrics.Observe_Store(operation,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  } timer{metrics_, operation};
  // For a call returning void, such as Backup, decltype(call()) is void and returning the void
  // expression is allowed.
  return call();
}

// The lambdas capture by reference and run at once inside Timed, so no reference outlives the
// call.
bool TimedStore::Put(const Result& r) { return Timed("put", [&] { return inner_.Put(r); }); }
std::vector<StoredResult> TimedStore::Best(const BestQuery& q) { return Timed("best", [&] { return inner_.Best(q); }); }
std::optional<StoredResult> TimedStore::Find(std::int64_t player, std::int64_t game) {
  return Timed("find", [&] { return inner_.Find(player, game); });
}
std::optional<StoredResult> TimedStore::Get(std::int64_t id) { return Timed("get", [&] { return inner_.Get(id); }); }
bool TimedStore::Attach_Replay(std::int64_t id, std::int64_t score, const std::vector<std::uint8_t>& replay) {
  return Timed("attach_replay", [&] { return inner_.Attach_Replay(id, score, replay); });
}
bool TimedStore::Reject_Unkept(std::int64_t id, std::int64_t score, const std::string& reason) {
  return Timed("reject_unkept", [&] { return inner_.Reject_Unkept(id, score, reason); });
}
bool TimedStore::Set_Verdict(std::int64_t id, std::int64_t score, ReplayState state, const std::string& reason) {
  return Timed("set_verdict", [&] { return inner_.Set_Verdict(id, score, state, reason); });
}
std::optional<std::vector<std::uint8_t>> TimedStore::Replay(std::int64_t id) {
  return Timed("replay", [&] { return inner_.Replay(id); });
}
std::vector<std::int64_t> TimedStore::Pending() { return Timed("pending", [&] { return inner_.Pending(); }); }
std::vector<StoredResult> TimedStore::All() { return Timed("all", [&] { return inner_.All(); }); }
bool TimedStore::Remove(std::int64_t id) { return Timed("remove", [&] { return inner_.Remove(id); }); }
bool TimedStore::Healthy() { return Timed("healthy", [&] { return inner_.Healthy(); }); }
// Backup reports its time under "backup" even when the inner store throws because it cannot copy.
void TimedStore::Backup(const std::string& file) { Timed("backup", [&] { inner_.Backup(file); }); }
bool TimedStore::Add_Ban(const Ban& ban) { return Timed("add_ban", [&] { return inner_.Add_Ban(ban); }); }
bool TimedStore::Remove_Ban(const Ban& ban) { return Timed("remove_ban", [&] { return inner_.Remove_Ban(ban); }); }
std::vector<Ban> TimedStore::Bans() { return Timed("bans", [&] { return inner_.Bans(); }); }

}  // namespace hofd
