// The embedded store: one SQLite file in WAL mode, created on first use. One
// connection, used by one request at a time.
#pragma once

#include <mutex>
#include <string>

#include "server/store.h"

struct sqlite3;

namespace hofd {

class SqliteStore : public Store {
 public:
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool Put(const Result& result) override;
  std::vector<StoredResult> Best(int mode, int count) override;
  std::vector<StoredResult> All() override;
  bool Remove(std::int64_t id) override;
  bool Healthy() override;
  bool Add_Ban(const Ban& ban) override;
  bool Remove_Ban(const Ban& ban) override;
  std::vector<Ban> Bans() override;
  void Backup(const std::string& file) override;

 private:
  void Execute(const char* statement);
  std::vector<StoredResult> Select(const std::string& statement, int mode, int count);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace hofd
