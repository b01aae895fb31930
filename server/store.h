// Where the server keeps the results: one interface, an SQLite file or a
// PostgreSQL database behind it. Names are kept as UTF-8 text and handed in
// and out as the Windows-1252 bytes of the wire.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace hofd {

// One game's result: a game (`game` with its `player`) is one row.
struct Result {
  std::string name;  // Windows-1252
  std::int64_t score = 0;
  std::int64_t player = 0;
  std::int64_t game = 0;
  int mode = 0;
  int level = 1;
  int difficulty = 0;
};

struct StoredResult : Result {
  std::int64_t id = 0;
  std::string received;  // when it was stored or last raised, UTC text
};

// A ban the operator set: the results of a player (`value` the player id in
// decimal) or of a name (`value` the name in UTF-8, as stored) are kept but
// not listed; uploads from an address range (`value` a range such as
// "203.0.113.0/24") are answered as accepted and not stored.
enum class BanKind { Player, Name, Address };
struct Ban {
  BanKind kind = BanKind::Player;
  std::string value;
  std::string created;  // when it was set, UTC text (filled in by the store)
  bool operator==(const Ban& other) const { return kind == other.kind && value == other.value; }
};
// "player", "name", "address": the kind as the database and the commands write it.
const char* Ban_Kind_Text(BanKind kind);

// A database that cannot be opened or answers with an error. The text is for
// the operator's log, never for an answer.
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Store {
 public:
  virtual ~Store() = default;
  // Stores a game's result. A new game adds a row; a higher score for a game
  // already stored replaces its row; the same or a lower score changes
  // nothing. True when a row was added or replaced.
  virtual bool Put(const Result& result) = 0;
  // The best `count` results of a mode that no player or name ban hides, best
  // first (an equal score: the newer row first).
  virtual std::vector<StoredResult> Best(int mode, int count) = 0;
  // Every row, by id.
  virtual std::vector<StoredResult> All() = 0;
  // True when a row with that id was there.
  virtual bool Remove(std::int64_t id) = 0;
  // True when the database answers.
  virtual bool Healthy() = 0;
  // Sets a ban; true when it was not set before.
  virtual bool Add_Ban(const Ban& ban) = 0;
  // Lifts a ban; true when it was set.
  virtual bool Remove_Ban(const Ban& ban) = 0;
  // Every ban, by kind and value.
  virtual std::vector<Ban> Bans() = 0;
  // A consistent copy of the whole database in `file` (mode 0600), taken
  // while servers keep using it; StoreError when this database has no such
  // copy of its own.
  virtual void Backup(const std::string& file);
};

// "postgresql://..." or "postgres://..." opens PostgreSQL (with `password`
// when it is not empty); anything else is the path of an SQLite file,
// created on first use readable by its owner only (0600), with its folder
// (0700) when there is none.
std::unique_ptr<Store> Open_Store(const std::string& db, const std::string& password = {});
bool Is_Postgres_Uri(const std::string& db);
// $XDG_STATE_HOME/brivale-hofd/hof.sqlite, or ~/.local/state/brivale-hofd/hof.sqlite.
std::string Default_Db_Path();

}  // namespace hofd
