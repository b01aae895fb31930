// The embedded store: one SQLite file in WAL mode, created on first use. One
// connection, used by one request at a time.
#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "server/store.h"

// Declared here so that the header does not need sqlite3.h.
struct sqlite3;

namespace hofd {

// Defined in the source file; declared here so Select's callback can name it.
class Statement;

class SqliteStore : public Store {
 public:
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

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
  bool Add_Ban(const Ban& ban) override;
  bool Remove_Ban(const Ban& ban) override;
  std::vector<Ban> Bans() override;
  void Backup(const std::string& file) override;

 private:
  void Execute(const char* statement);
  // Runs a query after `bind` fills its parameters and maps each row through one fixed column
  // order.
  std::vector<StoredResult> Select(const std::string& statement, const std::function<void(Statement&)>& bind);

  // Taken by every method that uses `db_` except the constructor and destructor, so statements and
  // transactions on the one connection never interleave.
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace hofd
