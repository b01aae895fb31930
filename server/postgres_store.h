// The shared store: a PostgreSQL database, so that several servers behind a
// load balancer serve one Hall of Fame. One connection, used by one request
// at a time and opened again when it breaks.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "server/store.h"

struct pg_conn;
struct pg_result;

namespace hofd {

class PostgresStore : public Store {
 public:
  // `password`, when not empty, is used in place of one in the URI or libpq's environment.
  explicit PostgresStore(const std::string& uri, const std::string& password = {});
  ~PostgresStore() override;
  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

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
  // Runs a statement with text parameters; the result is the caller's to clear.
  pg_result* Run(const std::string& statement, const std::vector<std::string>& parameters);
  void Run_Command(const std::string& statement, const std::vector<std::string>& parameters = {});
  std::vector<StoredResult> Rows(pg_result* result);

  std::mutex mutex_;
  pg_conn* connection_ = nullptr;
};

}  // namespace hofd
