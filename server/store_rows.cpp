/*
 * Helpers both stores share, plus the choice of store. It produces UTC time text and converts
 * names between Windows-1252 on the wire and UTF-8 in the database. It maps ban kinds and replay
 * states to and from their stored text, and reduces a rejection reason to one line. Open_Store
 * picks PostgreSQL by URI scheme, and otherwise SQLite at a path whose parent folders it creates.
 */
#include "server/store_rows.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "common/text_encoding.h"
#include "server/postgres_store.h"
#include "server/sqlite_store.h"

namespace hofd {

// gmtime_r is the reentrant POSIX form, so threads do not share one result buffer; the default
// format gives 19 characters, well within the 32-byte buffer.
std::string Utc_Now_Text(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, format, &parts);
  return text;
}

std::string Name_For_Database(const std::string& wire_name) { return Windows1252_To_Utf8(wire_name); }
std::string Name_From_Database(const std::string& stored_name) { return Utf8_To_Windows1252(stored_name); }

const char* Ban_Kind_Text(BanKind kind) {
  switch (kind) {
    case BanKind::Player: return "player";
    case BanKind::Name: return "name";
    case BanKind::Address: return "address";
  }
  // Reached only for a value outside the three enumerators.
  return "player";
}

const char* Replay_State_Text(ReplayState state) {
  switch (state) {
    case ReplayState::None: return "none";
    case ReplayState::Pending: return "pending";
    case ReplayState::Verified: return "verified";
    case ReplayState::Rejected: return "rejected";
  }
  return "none";
}

// Matching against Replay_State_Text keeps both directions in step; the match is exact, so
// "verified" gives Verified but "Verified" gives nullopt.
std::optional<ReplayState> Replay_State_From_Text(std::string_view text) {
  for (ReplayState state : {ReplayState::None, ReplayState::Pending, ReplayState::Verified, ReplayState::Rejected})
    if (text == Replay_State_Text(state)) return state;
  return std::nullopt;
}

ReplayState Stored_State(const std::string& text) { return Replay_State_From_Text(text).value_or(ReplayState::None); }

std::string Stored_Reason(ReplayState state, const std::string& reason) {
  if (state != ReplayState::Rejected) return {};
  std::string line;
  // The cast keeps bytes 0x80 and above, which are negative as a signed char, from counting as
  // control characters, so Windows-1252 letters survive.
  for (char c : reason) line += (unsigned char)c < 0x20 || c == 0x7f ? ' ' : c;
  return line;
}

BanKind Ban_Kind_From_Text(const std::string& text) {
  if (text == "name") return BanKind::Name;
  if (text == "address") return BanKind::Address;
  // Any unknown text reads back as a player ban, the same fallback Ban_Kind_Text uses.
  return BanKind::Player;
}

// With XDG_STATE_HOME unset and HOME=/home/u this gives
// /home/u/.local/state/brivale-hofd/hof.sqlite; with neither set,
// ./.local/state/brivale-hofd/hof.sqlite.
std::string Default_Db_Path() {
  const char* state = std::getenv("XDG_STATE_HOME");
  std::string folder;
  if (state && *state) {
    folder = state;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::string(home && *home ? home : ".") + "/.local/state";
  }
  return folder + "/brivale-hofd/hof.sqlite";
}

// The base behaviour for a store that does not override Backup: it always throws.
void Store::Backup(const std::string&) { throw StoreError("this database cannot be copied by brivale-hofd"); }

bool Is_Postgres_Uri(const std::string& db) { return db.starts_with("postgresql://") || db.starts_with("postgres://"); }

std::unique_ptr<Store> Open_Store(const std::string& db, const std::string& password) {
  if (Is_Postgres_Uri(db)) return std::make_unique<PostgresStore>(db, password);
  // A non-empty password with a file path is refused rather than dropped.
  if (!password.empty()) throw StoreError("a database password is only for PostgreSQL");
  std::filesystem::path path(db);
  // A bare file name such as "hof.sqlite" has no parent path and skips folder creation.
  if (path.has_parent_path() && !std::filesystem::exists(path.parent_path())) {
    // The folders made here are the server's own: nobody else reads the results.
    std::error_code error;
    // Failures here go into `error` and are not thrown.
    std::filesystem::create_directories(path.parent_path(), error);
    // owner_all replaces the folder's mode with 0700, and only the last folder gets it: for
    // "a/b/hof.sqlite" that is a/b, not a.
    std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all, error);
  }
  return std::make_unique<SqliteStore>(db);
}

}  // namespace hofd
