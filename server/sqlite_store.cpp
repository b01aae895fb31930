#include "server/sqlite_store.h"

#include <fcntl.h>

#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

#include "server/store_rows.h"
#include "server/store_schema.h"

namespace hofd {
namespace {

// A prepared statement that is always finalised.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& text) : db_(db) {
    if (sqlite3_prepare_v2(db, text.c_str(), -1, &statement_, nullptr) != SQLITE_OK)
      throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Bind(int index, std::int64_t value) { Check(sqlite3_bind_int64(statement_, index, value)); }
  void Bind(int index, const std::string& text) {
    Check(sqlite3_bind_text(statement_, index, text.data(), int(text.size()), SQLITE_TRANSIENT));
  }
  // True while there is a row.
  bool Step() {
    int status = sqlite3_step(statement_);
    if (status == SQLITE_ROW) return true;
    if (status == SQLITE_DONE) return false;
    throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
  }
  std::int64_t Integer(int column) { return sqlite3_column_int64(statement_, column); }
  std::string Text(int column) {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), std::size_t(sqlite3_column_bytes(statement_, column)))
                : std::string();
  }

 private:
  void Check(int status) {
    if (status != SQLITE_OK) throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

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
  return r;
}
}  // namespace

SqliteStore::SqliteStore(const std::string& path) {
  // A new file is made 0600 before SQLite opens it; SQLite gives its journal
  // files (-wal, -shm) the permissions of the database file.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StoreError("sqlite: cannot open " + path + ": " + why);
  }
  try {
    sqlite3_busy_timeout(db_, 5000);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=FULL");
    Execute("BEGIN IMMEDIATE");
    Execute(sql::kCreateVersionTable);
    Statement read(db_, sql::kReadVersion);
    if (!read.Step()) {
      Statement write(db_, sql::kWriteVersion);
      write.Bind(1, sql::kSchemaVersion);
      write.Step();
    } else if (read.Integer(0) > sql::kSchemaVersion) {
      throw StoreError("sqlite: the database was written by a newer brivale-hofd (schema " +
                       std::to_string(read.Integer(0)) + ")");
    }
    Execute((std::string("CREATE TABLE IF NOT EXISTS results (id INTEGER PRIMARY KEY AUTOINCREMENT, ") +
             sql::kColumns + ")").c_str());
    Execute(sql::kCreateRankIndex);
    Execute(sql::kCreateBans);
    Execute("COMMIT");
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
  return sqlite3_changes(db_) > 0;
}

std::vector<StoredResult> SqliteStore::Select(const std::string& statement, int mode, int count) {
  std::lock_guard lock(mutex_);
  Statement s(db_, statement);
  if (count >= 0) {
    s.Bind(1, mode);
    s.Bind(2, count);
  }
  std::vector<StoredResult> rows;
  while (s.Step()) rows.push_back(Row(s));
  return rows;
}

std::vector<StoredResult> SqliteStore::Best(int mode, int count) {
  return Select(std::string(sql::kSelect) + sql::kBestWhere, mode, count);
}

std::vector<StoredResult> SqliteStore::All() { return Select(std::string(sql::kSelect) + sql::kAllOrder, 0, -1); }

bool SqliteStore::Remove(std::int64_t id) {
  std::lock_guard lock(mutex_);
  Statement s(db_, sql::kRemove);
  s.Bind(1, id);
  s.Step();
  return sqlite3_changes(db_) > 0;
}

bool SqliteStore::Add_Ban(const Ban& ban) {
  std::lock_guard lock(mutex_);
  Statement s(db_, sql::kAddBan);
  s.Bind(1, std::string(Ban_Kind_Text(ban.kind)));
  s.Bind(2, ban.value);
  s.Bind(3, Utc_Now_Text());
  s.Step();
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
