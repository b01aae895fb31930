#include "server/timed_store.h"

#include <chrono>

namespace hofd {

template <class Call>
auto TimedStore::Timed(const char* operation, Call call) -> decltype(call()) {
  struct Timer {
    Metrics& metrics;
    const char* operation;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    ~Timer() {
      metrics.Observe_Store(operation,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  } timer{metrics_, operation};
  return call();
}

bool TimedStore::Put(const Result& r) { return Timed("put", [&] { return inner_.Put(r); }); }
std::vector<StoredResult> TimedStore::Best(int mode, int count) {
  return Timed("best", [&] { return inner_.Best(mode, count); });
}
std::vector<StoredResult> TimedStore::All() { return Timed("all", [&] { return inner_.All(); }); }
bool TimedStore::Remove(std::int64_t id) { return Timed("remove", [&] { return inner_.Remove(id); }); }
bool TimedStore::Healthy() { return Timed("healthy", [&] { return inner_.Healthy(); }); }
void TimedStore::Backup(const std::string& file) { Timed("backup", [&] { inner_.Backup(file); }); }
bool TimedStore::Add_Ban(const Ban& ban) { return Timed("add_ban", [&] { return inner_.Add_Ban(ban); }); }
bool TimedStore::Remove_Ban(const Ban& ban) { return Timed("remove_ban", [&] { return inner_.Remove_Ban(ban); }); }
std::vector<Ban> TimedStore::Bans() { return Timed("bans", [&] { return inner_.Bans(); }); }

}  // namespace hofd
