// A Store that times every call of the store behind it into Metrics.
#pragma once

#include "server/metrics.h"
#include "server/store.h"

namespace hofd {

// Holds only references: the inner store and the metrics must outlive this object, which owns
// neither.
class TimedStore : public Store {
 public:
  // Wrapping adds no behaviour beyond timing, so a TimedStore can stand wherever the inner Store
  // is used.
  TimedStore(Store& inner, Metrics& metrics) : inner_(inner), metrics_(metrics) {}
  bool Put(const Result& result) override;
  std::vector<StoredResult> Best(const BestQuery& query) override;
  std::optional<StoredResult> Find(std::int64_t player, std::int64_t game) override;
  std::optional<StoredResult> Get(std::int64_t id) override;
  bool Attach_Replay(std::int64_t id, std::int64_t score, const std::vector<std::uint8_t>& replay) override;
  bool Reject_Unkept(std::int64_t id, std::int64_t score, const std::string& reason) override;
  bool Set_Verdict(std::int64_t id, std::int64_t score, ReplayState state, const std::string& reason) override;
  std::optional<std::vector<std::uint8_t>> Replay(std::int64_t id) override;
  std::vector<std::int64_t> Pending() override;
  std::vector<StoredResult> All() override;
  bool Remove(std::int64_t id) override;
  bool Healthy() override;
  void Backup(const std::string& file) override;
  bool Add_Ban(const Ban& ban) override;
  bool Remove_Ban(const Ban& ban) override;
  std::vector<Ban> Bans() override;

 private:
  // Runs `call`, records its duration under `operation`, and gives back the call's own result or
  // exception.
  template <class Call>
  auto Timed(const char* operation, Call call) -> decltype(call());
  Store& inner_;
  Metrics& metrics_;
};

}  // namespace hofd
