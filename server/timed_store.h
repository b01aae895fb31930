// A Store that times every call of the store behind it into Metrics.
#pragma once

#include "server/metrics.h"
#include "server/store.h"

namespace hofd {

class TimedStore : public Store {
 public:
  TimedStore(Store& inner, Metrics& metrics) : inner_(inner), metrics_(metrics) {}
  bool Put(const Result& result) override;
  std::vector<StoredResult> Best(int mode, int count) override;
  std::vector<StoredResult> All() override;
  bool Remove(std::int64_t id) override;
  bool Healthy() override;
  void Backup(const std::string& file) override;
  bool Add_Ban(const Ban& ban) override;
  bool Remove_Ban(const Ban& ban) override;
  std::vector<Ban> Bans() override;

 private:
  template <class Call>
  auto Timed(const char* operation, Call call) -> decltype(call());
  Store& inner_;
  Metrics& metrics_;
};

}  // namespace hofd
