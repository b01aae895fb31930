// The shared store: a PostgreSQL database, so that several servers behind a
// load balancer serve one Hall of Fame. One connection, used by one request
// at a time and opened again when it breaks.
#pragma once

#include <cstdint>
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
  // Runs a statement with text parameters; the result is the caller's to clear.
  pg_result* Run(const std::string& statement, const std::vector<std::string>& parameters);
  // The same with `bytes` as one more, binary, parameter (when given), and
  // the answer's values in binary when `bytes_out`.
  pg_result* Run(const std::string& statement, const std::vector<std::string>& parameters,
                 const std::vector<std::uint8_t>* bytes, bool bytes_out);
  class Transaction {
   public:
    explicit Transaction(PostgresStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

   private:
    PostgresStore& store_;
    bool open_ = true;
  };
  void Run_Command(const std::string& statement, const std::vector<std::string>& parameters = {});
  std::vector<StoredResult> Rows(pg_result* result);

  std::mutex mutex_;
  pg_conn* connection_ = nullptr;
  bool in_transaction_ = false;
};

}  // namespace hofd
