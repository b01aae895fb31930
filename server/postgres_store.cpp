#include "server/postgres_store.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>

#include "server/access_log.h"
#include "server/store_rows.h"
#include "server/store_schema.h"

namespace hofd {
namespace {
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(16021602)";

using ResultHolder = std::unique_ptr<PGresult, decltype(&PQclear)>;

std::int64_t Number(PGresult* r, int row, int column) { return std::stoll(PQgetvalue(r, row, column)); }
// Whether a command changed a row.
bool Changed(PGresult* r) { return std::string(PQcmdTuples(r)) != "0"; }

// The server's messages for the log: one line, spaces collapsed.
std::string One_Line(const char* message) {
  std::string line;
  for (const char* c = message ? message : ""; *c; ++c) {
    bool space = *c == ' ' || *c == '\n' || *c == '\r' || *c == '\t';
    if (!space) line += *c;
    else if (!line.empty() && line.back() != ' ') line += ' ';
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line.empty() ? "no reason given" : line;
}

// Notices (CREATE ... IF NOT EXISTS says NOTICE on every start) are dropped;
// warnings and above go to the log.
void On_Notice(void*, const PGresult* notice) {
  const char* severity = PQresultErrorField(notice, PG_DIAG_SEVERITY_NONLOCALIZED);
  std::string level = severity ? severity : "";
  if (level == "NOTICE" || level == "INFO" || level == "LOG" || level == "DEBUG") return;
  Log_Event("postgresql: " + One_Line(PQresultErrorMessage(notice)));
}
}  // namespace

// The password, when given, is a connection parameter of its own and never
// part of the URI; without it libpq looks at the URI, PGPASSWORD and the
// password file (PGPASSFILE, ~/.pgpass) as it always does.
//
// A connection attempt gives up after 5 s unless PGCONNECT_TIMEOUT or the
// URI says otherwise (libpq would wait for the system's TCP time-out,
// minutes, on a database host that went away): the URI comes after the
// default and overrides it.
PostgresStore::PostgresStore(const std::string& uri, const std::string& password) {
  std::vector<const char*> keywords, values;
  auto add = [&](const char* keyword, const char* value) {
    keywords.push_back(keyword);
    values.push_back(value);
  };
  if (!std::getenv("PGCONNECT_TIMEOUT")) add("connect_timeout", "5");
  add("dbname", uri.c_str());
  if (!password.empty()) add("password", password.c_str());
  add(nullptr, nullptr);
  connection_ = PQconnectdbParams(keywords.data(), values.data(), 1);
  if (PQstatus(connection_) != CONNECTION_OK) {
    std::string why = One_Line(PQerrorMessage(connection_));
    PQfinish(connection_);
    throw StoreError("postgresql: cannot connect: " + why);
  }
  PQsetNoticeReceiver(connection_, On_Notice, nullptr);
  try {
    // Several servers may start at once on one database: the schema is set
    // up (or moved to this version) under a lock, in one transaction.
    Run_Command("BEGIN");
    ResultHolder(Run(kSchemaLock, {}), PQclear);
    Run_Command(sql::kCreateVersionTable);
    ResultHolder version(Run(sql::kReadVersion, {}), PQclear);
    bool fresh = PQntuples(version.get()) == 0;
    std::int64_t found = fresh ? sql::kSchemaVersion : Number(version.get(), 0, 0);
    if (fresh) {
      Run_Command(sql::kWriteVersion, {std::to_string(sql::kSchemaVersion)});
    } else if (found > sql::kSchemaVersion) {
      throw StoreError("postgresql: the database was written by a newer brivale-hofd (schema " +
                       std::to_string(found) + ")");
    }
    Run_Command(std::string("CREATE TABLE IF NOT EXISTS results (id BIGSERIAL PRIMARY KEY, ") + sql::kColumns + ")");
    if (found < 2) {
      for (const char* step : sql::kMigrateTo2) Run_Command(step);
      Run_Command(sql::kUpdateVersion, {std::to_string(sql::kSchemaVersion)});
    }
    Run_Command(std::string(sql::kCreateReplaysHead) + "BYTEA)");
    Run_Command(sql::kCreateRankIndex);
    Run_Command(sql::kCreateStateIndex);
    Run_Command(sql::kCreateBans);
    Run_Command("COMMIT");
  } catch (...) {
    PQfinish(connection_);
    throw;
  }
}

PostgresStore::~PostgresStore() { PQfinish(connection_); }

// BEGIN and COMMIT, or ROLLBACK when left by an exception (on a broken
// connection the ROLLBACK fails too, and the server drops the transaction).
PostgresStore::Transaction::Transaction(PostgresStore& store) : store_(store) {
  store_.Run_Command("BEGIN");
  store_.in_transaction_ = true;
}
PostgresStore::Transaction::~Transaction() {
  if (open_) {
    try {
      store_.Run_Command("ROLLBACK");
    } catch (const StoreError&) {
    }
  }
  store_.in_transaction_ = false;
}
void PostgresStore::Transaction::Commit() {
  store_.Run_Command("COMMIT");
  open_ = false;
}

PGresult* PostgresStore::Run(const std::string& statement, const std::vector<std::string>& parameters) {
  return Run(statement, parameters, nullptr, false);
}

PGresult* PostgresStore::Run(const std::string& statement, const std::vector<std::string>& parameters,
                             const std::vector<std::uint8_t>* bytes, bool bytes_out) {
  if (PQstatus(connection_) != CONNECTION_OK) {
    // A connection lost inside a transaction lost the transaction with it:
    // its next statements must not run on a new one outside it.
    if (in_transaction_) throw StoreError("postgresql: the connection was lost inside a transaction");
    PQreset(connection_);
    if (PQstatus(connection_) != CONNECTION_OK)
      throw StoreError("postgresql: cannot connect: " + One_Line(PQerrorMessage(connection_)));
  }
  std::vector<const char*> values;
  for (const std::string& p : parameters) values.push_back(p.c_str());
  // `bytes`, when given, is the last parameter and goes in binary as it is.
  std::vector<int> lengths(values.size(), 0), formats(values.size(), 0);
  static const char kNone = 0;
  if (bytes) {
    values.push_back(bytes->empty() ? &kNone : reinterpret_cast<const char*>(bytes->data()));
    lengths.push_back(int(bytes->size()));
    formats.push_back(1);
  }
  PGresult* result = PQexecParams(connection_, statement.c_str(), int(values.size()), nullptr, values.data(),
                                  lengths.data(), formats.data(), bytes_out ? 1 : 0);
  ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    // Without a result (the connection broke) the reason is the connection's.
    const char* why = result && *PQresultErrorMessage(result) ? PQresultErrorMessage(result) : PQerrorMessage(connection_);
    std::string line = One_Line(why);
    PQclear(result);
    throw StoreError("postgresql: " + line);
  }
  return result;
}

void PostgresStore::Run_Command(const std::string& statement, const std::vector<std::string>& parameters) {
  ResultHolder(Run(statement, parameters), PQclear);
}

std::vector<StoredResult> PostgresStore::Rows(PGresult* result) {
  ResultHolder holder(result, PQclear);
  std::vector<StoredResult> rows;
  for (int i = 0; i < PQntuples(result); ++i) {
    StoredResult r;
    r.id = Number(result, i, 0);
    r.player = Number(result, i, 1);
    r.game = Number(result, i, 2);
    r.name = Name_From_Database(PQgetvalue(result, i, 3));
    r.score = Number(result, i, 4);
    r.mode = int(Number(result, i, 5));
    r.level = int(Number(result, i, 6));
    r.difficulty = int(Number(result, i, 7));
    r.received = PQgetvalue(result, i, 8);
    r.state = Stored_State(PQgetvalue(result, i, 9));
    r.reason = PQgetvalue(result, i, 10);
    rows.push_back(std::move(r));
  }
  return rows;
}

bool PostgresStore::Put(const Result& r) {
  std::lock_guard lock(mutex_);
  Transaction transaction(*this);
  ResultHolder result(Run(sql::kPut, {std::to_string(r.player), std::to_string(r.game), Name_For_Database(r.name),
                                      std::to_string(r.score), std::to_string(r.mode), std::to_string(r.level),
                                      std::to_string(r.difficulty), Utc_Now_Text()}),
                      PQclear);
  bool changed = Changed(result.get());
  if (changed) Run_Command(sql::kDropStaleReplay, {std::to_string(r.player), std::to_string(r.game)});
  transaction.Commit();
  return changed;
}

std::vector<StoredResult> PostgresStore::Best(const BestQuery& q) {
  std::lock_guard lock(mutex_);
  return Rows(Run(std::string(sql::kSelect) + sql::kBestWhere,
                  {std::to_string(q.mode), std::to_string(q.count), q.verified_only ? "1" : "0", q.below ? "1" : "0",
                   std::to_string(q.below ? q.below->first : 0), std::to_string(q.below ? q.below->second : 0)}));
}

std::optional<StoredResult> PostgresStore::Find(std::int64_t player, std::int64_t game) {
  std::lock_guard lock(mutex_);
  auto rows = Rows(Run(std::string(sql::kSelect) + sql::kFindWhere, {std::to_string(player), std::to_string(game)}));
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

std::optional<StoredResult> PostgresStore::Get(std::int64_t id) {
  std::lock_guard lock(mutex_);
  auto rows = Rows(Run(std::string(sql::kSelect) + sql::kGetWhere, {std::to_string(id)}));
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

std::vector<StoredResult> PostgresStore::All() {
  std::lock_guard lock(mutex_);
  return Rows(Run(std::string(sql::kSelect) + sql::kAllOrder, {}));
}

bool PostgresStore::Attach_Replay(std::int64_t id, std::int64_t score, const std::vector<std::uint8_t>& replay) {
  std::lock_guard lock(mutex_);
  Transaction transaction(*this);
  ResultHolder attached(Run(sql::kAttach, {std::to_string(id), std::to_string(score)}), PQclear);
  if (!Changed(attached.get())) return false;
  // A replay left behind by a row of the same id (none should be) gives way.
  Run_Command(sql::kRemoveReplay, {std::to_string(id)});
  ResultHolder(Run(sql::kInsertReplay, {std::to_string(id), Utc_Now_Text()}, &replay, false), PQclear);
  transaction.Commit();
  return true;
}

bool PostgresStore::Reject_Unkept(std::int64_t id, std::int64_t score, const std::string& reason) {
  std::lock_guard lock(mutex_);
  ResultHolder result(
      Run(sql::kRejectUnkept, {std::to_string(id), std::to_string(score), Stored_Reason(ReplayState::Rejected, reason)}),
      PQclear);
  return Changed(result.get());
}

bool PostgresStore::Set_Verdict(std::int64_t id, std::int64_t score, ReplayState state, const std::string& reason) {
  if (state == ReplayState::None) return false;
  std::lock_guard lock(mutex_);
  ResultHolder result(Run(sql::kSetVerdict, {std::to_string(id), std::to_string(score), Replay_State_Text(state),
                                             Stored_Reason(state, reason)}),
                      PQclear);
  return Changed(result.get());
}

std::optional<std::vector<std::uint8_t>> PostgresStore::Replay(std::int64_t id) {
  std::lock_guard lock(mutex_);
  ResultHolder result(Run(sql::kSelectReplay, {std::to_string(id)}, nullptr, true), PQclear);
  if (PQntuples(result.get()) == 0) return std::nullopt;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(PQgetvalue(result.get(), 0, 0));
  return std::vector<std::uint8_t>(bytes, bytes + PQgetlength(result.get(), 0, 0));
}

std::vector<std::int64_t> PostgresStore::Pending() {
  std::lock_guard lock(mutex_);
  ResultHolder result(Run(sql::kSelectPending, {}), PQclear);
  std::vector<std::int64_t> ids;
  for (int i = 0; i < PQntuples(result.get()); ++i) ids.push_back(Number(result.get(), i, 0));
  return ids;
}

bool PostgresStore::Remove(std::int64_t id) {
  std::lock_guard lock(mutex_);
  Transaction transaction(*this);
  // The row first: its lock waits for an attach in progress, whose replay
  // the second statement then sees.
  ResultHolder result(Run(sql::kRemove, {std::to_string(id)}), PQclear);
  bool removed = Changed(result.get());
  Run_Command(sql::kRemoveReplay, {std::to_string(id)});
  transaction.Commit();
  return removed;
}

bool PostgresStore::Add_Ban(const Ban& ban) {
  std::lock_guard lock(mutex_);
  ResultHolder result(Run(sql::kAddBan, {Ban_Kind_Text(ban.kind), ban.value, Utc_Now_Text()}), PQclear);
  return std::string(PQcmdTuples(result.get())) != "0";
}

bool PostgresStore::Remove_Ban(const Ban& ban) {
  std::lock_guard lock(mutex_);
  ResultHolder result(Run(sql::kRemoveBan, {Ban_Kind_Text(ban.kind), ban.value}), PQclear);
  return std::string(PQcmdTuples(result.get())) != "0";
}

std::vector<Ban> PostgresStore::Bans() {
  std::lock_guard lock(mutex_);
  ResultHolder result(Run(sql::kSelectBans, {}), PQclear);
  std::vector<Ban> bans;
  for (int i = 0; i < PQntuples(result.get()); ++i)
    bans.push_back({Ban_Kind_From_Text(PQgetvalue(result.get(), i, 0)), PQgetvalue(result.get(), i, 1),
                    PQgetvalue(result.get(), i, 2)});
  return bans;
}

void PostgresStore::Backup(const std::string&) {
  throw StoreError("backup is for SQLite; back PostgreSQL up with pg_dump (pg_dump -Fc -f FILE DBNAME)");
}

bool PostgresStore::Healthy() {
  try {
    std::lock_guard lock(mutex_);
    Run_Command(sql::kPing);
    return true;
  } catch (const StoreError&) {
    return false;
  }
}

}  // namespace hofd
