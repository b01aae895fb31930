/*
 * Implements Store over one SQLite connection opened in full-mutex mode, and each method that
 * touches the database takes `mutex_`, so one caller uses the connection at a time. Statement
 * wraps prepare, binding by PostgreSQL-style `$N` names, stepping and column reads, and turns any
 * SQLite failure into StoreError. Transaction wraps BEGIN IMMEDIATE and COMMIT, rolling back when
 * left early. The constructor sets WAL and full sync, then in one transaction checks or writes the
 * schema version, creates tables and indexes and migrates older files. Put, Attach_Replay and
 * Remove touch two tables inside one Transaction, so both changes land or neither does.
 */
#include "server/sqlite_store.h"

#include <fcntl.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

#include "server/store_rows.h"
#include "server/store_schema.h"

namespace hofd {

// A prepared statement that is always finalised.
class Statement {
 public:
  // A failed prepare throws, so no object exists with an unprepared handle; only a constructed
  // Statement is finalised.
  Statement(sqlite3* db, const std::string& text) : db_(db) {
    if (sqlite3_prepare_v2(db, text.c_str(), -1, &statement_, nullptr) != SQLITE_OK)
      throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(statement_); }
  // Copies are deleted because each copy would finalise the same handle in its destructor.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameter $index, as PostgreSQL numbers them: SQLite takes "$3" for a
  // name and numbers its parameters in the order they first appear.
  void Bind(int index, std::int64_t value) { Check(sqlite3_bind_int64(statement_, Slot(index), value)); }
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so `text` may be a temporary such as the string
  // Name_For_Database returns.
  void Bind(int index, const std::string& text) {
    Check(sqlite3_bind_text(statement_, Slot(index), text.data(), int(text.size()), SQLITE_TRANSIENT));
  }
  // A blob, never NULL (an empty one is a blob of no bytes).
  void Bind(int index, const std::vector<std::uint8_t>& bytes) {
    // An empty vector's data() may be null, and a null pointer would bind SQL NULL; pointing at
    // this byte with length zero binds an empty blob instead.
    static const std::uint8_t kNone = 0;
    Check(sqlite3_bind_blob64(statement_, Slot(index), bytes.empty() ? &kNone : bytes.data(), bytes.size(),
                              SQLITE_TRANSIENT));
  }
  // True while there is a row.
  bool Step() {
    // Busy past the timeout, a constraint failure or any other error throws; false means the
    // statement ran to completion, which is all the writes below check for.
    int status = sqlite3_step(statement_);
    if (status == SQLITE_ROW) return true;
    if (status == SQLITE_DONE) return false;
    throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
  }
  std::int64_t Integer(int column) { return sqlite3_column_int64(statement_, column); }
  std::vector<std::uint8_t> Bytes(int column) {
    // SQLite returns a null pointer for a NULL column and for a zero-length blob; both give an
    // empty vector.
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    return bytes ? std::vector<std::uint8_t>(bytes, bytes + sqlite3_column_bytes(statement_, column))
                 : std::vector<std::uint8_t>();
  }
  std::string Text(int column) {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    // The length comes from sqlite3_column_bytes, so zero bytes inside the text are kept; NULL
    // gives an empty string.
    return text ? std::string(reinterpret_cast<const char*>(text), std::size_t(sqlite3_column_bytes(statement_, column)))
                : std::string();
  }

 private:
  // Bind(3, ...) looks up the name "$3"; in a statement where `$3` is the first parameter to
  // appear, the slot is 1. A name the statement lacks gives 0 and throws, so a misnumbered bind
  // cannot pass unnoticed.
  int Slot(int index) {
    int slot = sqlite3_bind_parameter_index(statement_, ("$" + std::to_string(index)).c_str());
    if (slot == 0) throw StoreError("sqlite: the statement has no parameter $" + std::to_string(index));
    return slot;
  }
  void Check(int status) {
    if (status != SQLITE_OK) throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

namespace {
// The column order must match sql::kSelect: id, player, game, name, score, mode, level,
// difficulty, received, state, reason.
StoredResult Row(Statement& s) {
  StoredResult r;
  r.id = s.Integer(0);
  r.player = s.Integer(1);
  r.game = s.Integer(2);
  r.name = Name_From_Database(s.Text(3));
  r.score = s.Integer(4);
  r.mode = int(s.Integer(5));
  r.level = int(s.Integer(6));
  r.difficulty = int(s.Integer(7));
  r.received = s.Text(8);
  r.state = Stored_State(s.Text(9));
  r.reason = s.Text(10);
  return r;
}

// BEGIN IMMEDIATE (the write lock at once, so that another server on the
// same file waits instead of failing halfway) and COMMIT, or ROLLBACK when
// left by an exception.
class Transaction {
 public:
  // If BEGIN fails the constructor throws, so the destructor never runs a ROLLBACK for a
  // transaction that never began.
  explicit Transaction(sqlite3* db) : db_(db) { Run("BEGIN IMMEDIATE"); }
  ~Transaction() {
    // The ROLLBACK's result is ignored: this runs during unwinding and must not throw.
    if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  // `open_` is cleared only after COMMIT succeeds; a failed COMMIT throws and the destructor then
  // rolls back.
  void Commit() {
    Run("COMMIT");
    open_ = false;
  }

 private:
  void Run(const char* statement) {
    if (sqlite3_exec(db_, statement, nullptr, nullptr, nullptr) != SQLITE_OK)
      throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  bool open_ = true;
};
}  // namespace

SqliteStore::SqliteStore(const std::string& path) {
  // A new file is made 0600 before SQLite opens it; SQLite gives its journal
  // files (-wal, -shm) the permissions of the database file.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // The descriptor serves only to create the file with mode 0600; if open fails, sqlite3_open_v2
  // reports the error.
  if (fd >= 0) ::close(fd);
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    // sqlite3_open_v2 can hand back a handle even on failure, which must still be closed; a null
    // handle means it could not allocate one.
    std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StoreError("sqlite: cannot open " + path + ": " + why);
  }
  try {
    // Another connection holding the write lock is waited for up to five seconds before a
    // statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=FULL");
    // The whole schema setup is one transaction, so a failure anywhere leaves the file as it was.
    Transaction transaction(db_);
    Execute(sql::kCreateVersionTable);
    std::optional<std::int64_t> version;
    {
      Statement read(db_, sql::kReadVersion);
      if (read.Step()) version = read.Integer(0);
    }
    // A file without a version row is stamped with the current version; its tables are then
    // created at their current shape, so the migration below is skipped for it.
    if (!version) {
      Statement write(db_, sql::kWriteVersion);
      write.Bind(1, sql::kSchemaVersion);
      write.Step();
    } else if (*version > sql::kSchemaVersion) {
      throw StoreError("sqlite: the database was written by a newer brivale-hofd (schema " + std::to_string(*version) +
                       ")");
    }
    Execute((std::string("CREATE TABLE IF NOT EXISTS results (id INTEGER PRIMARY KEY AUTOINCREMENT, ") +
             sql::kColumns + ")").c_str());
    // Only a file that already had a version below 2 migrates; CREATE TABLE IF NOT EXISTS left its
    // old results table alone, so the steps bring it up, then the stored version is raised.
    if (version && *version < 2) {
      for (const char* step : sql::kMigrateTo2) Execute(step);
      Statement write(db_, sql::kUpdateVersion);
      write.Bind(1, sql::kSchemaVersion);
      write.Step();
    }
    Execute((std::string(sql::kCreateReplaysHead) + "BLOB)").c_str());
    Execute(sql::kCreateRankIndex);
    Execute(sql::kCreateStateIndex);
    Execute(sql::kCreateBans);
    transaction.Commit();
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

SqliteStore::~SqliteStore() { sqlite3_close(db_); }

void SqliteStore::Execute(const char* statement) {
  char* error = nullptr;
  if (sqlite3_exec(db_, statement, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string why = error ? error : "unknown error";
    sqlite3_free(error);
    throw StoreError("sqlite: " + why);
  }
}

bool SqliteStore::Put(const Result& r) {
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  Statement s(db_, sql::kPut);
  s.Bind(1, r.player);
  s.Bind(2, r.game);
  s.Bind(3, Name_For_Database(r.name));
  s.Bind(4, r.score);
  s.Bind(5, r.mode);
  s.Bind(6, r.level);
  s.Bind(7, r.difficulty);
  s.Bind(8, Utc_Now_Text());
  s.Step();
  // sqlite3_changes counts the rows the last statement changed: 0 when the same game came with the
  // same or a lower score, so nothing else happens and false is returned.
  bool changed = sqlite3_changes(db_) > 0;
  if (changed) {
    // Only a row that was added or raised loses the replay kept for its player and game.
    Statement drop(db_, sql::kDropStaleReplay);
    drop.Bind(1, r.player);
    drop.Bind(2, r.game);
    drop.Step();
  }
  transaction.Commit();
  return changed;
}

std::vector<StoredResult> SqliteStore::Select(const std::string& statement,
                                              const std::function<void(Statement&)>& bind) {
  // Held until the last row is read, since the statement steps on the shared connection.
  std::lock_guard lock(mutex_);
  Statement s(db_, statement);
  // An empty function binds nothing, as All does.
  if (bind) bind(s);
  std::vector<StoredResult> rows;
  while (s.Step()) rows.push_back(Row(s));
  return rows;
}

std::vector<StoredResult> SqliteStore::Best(const BestQuery& q) {
  // `$4` tells the SQL whether to apply `below`; `$5` and `$6` get 0 when it is absent so every
  // parameter is bound. With below = (1200, 57) the binds are 1, 1200, 57.
  return Select(std::string(sql::kSelect) + sql::kBestWhere, [&](Statement& s) {
    s.Bind(1, q.mode);
    s.Bind(2, q.count);
    s.Bind(3, q.verified_only ? 1 : 0);
    s.Bind(4, q.below ? 1 : 0);
    s.Bind(5, q.below ? q.below->first : 0);
    s.Bind(6, q.below ? q.below->second : 0);
  });
}

std::optional<StoredResult> SqliteStore::Find(std::int64_t player, std::int64_t game) {
  auto rows = Select(std::string(sql::kSelect) + sql::kFindWhere, [&](Statement& s) {
    s.Bind(1, player);
    s.Bind(2, game);
  });
  // Only the first row counts.
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

std::optional<StoredResult> SqliteStore::Get(std::int64_t id) {
  auto rows = Select(std::string(sql::kSelect) + sql::kGetWhere, [&](Statement& s) { s.Bind(1, id); });
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

std::vector<StoredResult> SqliteStore::All() { return Select(std::string(sql::kSelect) + sql::kAllOrder, {}); }

bool SqliteStore::Attach_Replay(std::int64_t id, std::int64_t score, const std::vector<std::uint8_t>& replay) {
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  Statement attach(db_, sql::kAttach);
  attach.Bind(1, id);
  attach.Bind(2, score);
  attach.Step();
  // Returning here leaves the Transaction to roll back in its destructor, so the row keeps its
  // state.
  if (sqlite3_changes(db_) == 0) return false;
  // A replay left behind by a row of the same id (none should be) gives way.
  Statement stale(db_, sql::kRemoveReplay);
  stale.Bind(1, id);
  stale.Step();
  Statement insert(db_, sql::kInsertReplay);
  insert.Bind(1, id);
  insert.Bind(2, Utc_Now_Text());
  insert.Bind(3, replay);
  insert.Step();
  transaction.Commit();
  return true;
}

bool SqliteStore::Reject_Unkept(std::int64_t id, std::int64_t score, const std::string& reason) {
  std::lock_guard lock(mutex_);
  // One statement, so no explicit transaction; sqlite3_changes tells whether a row still in state
  // None with that score was found.
  Statement s(db_, sql::kRejectUnkept);
  s.Bind(1, id);
  s.Bind(2, score);
  s.Bind(3, Stored_Reason(ReplayState::Rejected, reason));
  s.Step();
  return sqlite3_changes(db_) > 0;
}

bool SqliteStore::Set_Verdict(std::int64_t id, std::int64_t score, ReplayState state, const std::string& reason) {
  // None is no verdict: false without touching the database.
  if (state == ReplayState::None) return false;
  std::lock_guard lock(mutex_);
  Statement s(db_, sql::kSetVerdict);
  s.Bind(1, id);
  s.Bind(2, score);
  s.Bind(3, std::string(Replay_State_Text(state)));
  s.Bind(4, Stored_Reason(state, reason));
  s.Step();
  return sqlite3_changes(db_) > 0;
}

std::optional<std::vector<std::uint8_t>> SqliteStore::Replay(std::int64_t id) {
  std::lock_guard lock(mutex_);
  Statement s(db_, sql::kSelectReplay);
  s.Bind(1, id);
  // No row gives nothing; a row whose blob is empty gives an empty vector, not nothing.
  if (!s.Step()) return std::nullopt;
  return s.Bytes(0);
}

std::vector<std::int64_t> SqliteStore::Pending() {
  std::lock_guard lock(mutex_);
  Statement s(db_, sql::kSelectPending);
  std::vector<std::int64_t> ids;
  while (s.Step()) ids.push_back(s.Integer(0));
  return ids;
}

bool SqliteStore::Remove(std::int64_t id) {
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  Statement s(db_, sql::kRemove);
  s.Bind(1, id);
  s.Step();
  bool removed = sqlite3_changes(db_) > 0;
  // The replay is deleted even when no result row matched; the return value reflects only the
  // result row.
  Statement replay(db_, sql::kRemoveReplay);
  replay.Bind(1, id);
  replay.Step();
  transaction.Commit();
  return removed;
}

bool SqliteStore::Add_Ban(const Ban& ban) {
  std::lock_guard lock(mutex_);
  Statement s(db_, sql::kAddBan);
  s.Bind(1, std::string(Ban_Kind_Text(ban.kind)));
  s.Bind(2, ban.value);
  s.Bind(3, Utc_Now_Text());
  s.Step();
  // True only when the statement changed a row.
  return sqlite3_changes(db_) > 0;
}

bool SqliteStore::Remove_Ban(const Ban& ban) {
  std::lock_guard lock(mutex_);
  Statement s(db_, sql::kRemoveBan);
  s.Bind(1, std::string(Ban_Kind_Text(ban.kind)));
  s.Bind(2, ban.value);
  s.Step();
  return sqlite3_changes(db_) > 0;
}

std::vector<Ban> SqliteStore::Bans() {
  std::lock_guard lock(mutex_);
  Statement s(db_, sql::kSelectBans);
  std::vector<Ban> bans;
  while (s.Step()) bans.push_back({Ban_Kind_From_Text(s.Text(0)), s.Text(1), s.Text(2)});
  return bans;
}

// SQLite's online backup, in one step: a read transaction, which in WAL mode
// does not hold up the servers' writes. The copy is written beside `file`
// and renamed, so `file` is never half a database.
void SqliteStore::Backup(const std::string& file) {
  std::string part = file + ".part";
  ::unlink(part.c_str());
  int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw StoreError("backup: cannot create " + part);
  ::close(fd);
  sqlite3* copy = nullptr;
  std::string why;
  if (sqlite3_open_v2(part.c_str(), &copy, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    why = copy ? sqlite3_errmsg(copy) : "out of memory";
  } else {
    // The lock is held for the whole copy so no other statement runs on the source connection
    // meanwhile.
    std::lock_guard lock(mutex_);
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
    if (!backup) {
      why = sqlite3_errmsg(copy);
    } else {
      int status;
      while ((status = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || status == SQLITE_LOCKED) sqlite3_sleep(50);
      sqlite3_backup_finish(backup);
      if (status != SQLITE_DONE) why = sqlite3_errmsg(copy);
    }
  }
  sqlite3_close(copy);
  // The rename happens only after a full copy; on any failure the `.part` is removed and `file` is
  // left as it was.
  if (why.empty() && std::rename(part.c_str(), file.c_str()) != 0) why = "cannot rename " + part + " to " + file;
  if (!why.empty()) {
    ::unlink(part.c_str());
    throw StoreError("sqlite: backup: " + why);
  }
}

bool SqliteStore::Healthy() {
  try {
    std::lock_guard lock(mutex_);
    Statement s(db_, sql::kPing);
    return s.Step();
  } catch (const StoreError&) {
    return false;
  }
}

}  // namespace hofd
