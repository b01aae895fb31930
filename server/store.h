// Where the server keeps the results: one interface, an SQLite file or a
// PostgreSQL database behind it. Names are kept as UTF-8 text and handed in
// and out as the Windows-1252 bytes of the wire.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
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

// Where a result stands with its replay:
// - None: no replay was sent for it (every result stored before replays);
// - Pending: its replay is kept and waits for (or is in) a re-run;
// - Verified: the re-run of its replay ended exactly as the result says;
// - Rejected: the replay was refused or its re-run differed; `reason` says why.
// A result raised to a higher score is a new result: back to None, and the
// replay of the old one is dropped.
enum class ReplayState { None, Pending, Verified, Rejected };
// "none", "pending", "verified", "rejected": as the database, the commands
// and hof.json write it.
const char* Replay_State_Text(ReplayState state);
std::optional<ReplayState> Replay_State_From_Text(std::string_view text);

struct StoredResult : Result {
  std::int64_t id = 0;
  std::string received;  // when it was stored or last raised, UTC text
  ReplayState state = ReplayState::None;
  std::string reason;  // Rejected: one line (UTF-8, our own words)
};

// Which rows Best gives: a mode's rows that no player or name ban hides,
// best first (an equal score: the newer row first), at most `count`.
struct BestQuery {
  int mode = 0;
  int count = 15;
  bool verified_only = false;  // only rows in state Verified
  // Only rows ranking below this row's place (score, id): a lower score,
  // or the same score and a lower id.
  std::optional<std::pair<std::int64_t, std::int64_t>> below;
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
  // nothing. True when a row was added or replaced. A replaced row is back
  // in state None without a replay.
  virtual bool Put(const Result& result) = 0;
  // See BestQuery.
  virtual std::vector<StoredResult> Best(const BestQuery& query) = 0;
  // The row of a game, or of an id.
  virtual std::optional<StoredResult> Find(std::int64_t player, std::int64_t game) = 0;
  virtual std::optional<StoredResult> Get(std::int64_t id) = 0;
  // The replay of a row in state None that still holds `score`: kept, and the
  // row goes to Pending. False, and nothing changes, otherwise (another
  // replay came first, or the row was raised or removed meanwhile).
  virtual bool Attach_Replay(std::int64_t id, std::int64_t score, const std::vector<std::uint8_t>& replay) = 0;
  // A replay refused before it was kept: a row in state None that still
  // holds `score` goes to Rejected with `reason`. False otherwise.
  virtual bool Reject_Unkept(std::int64_t id, std::int64_t score, const std::string& reason) = 0;
  // The verdict of a re-run (Verified, or Rejected with `reason`), for a
  // row that still holds `score` and has its replay kept; false otherwise.
  // The replay stays kept either way, so that the operator can run it again.
  virtual bool Set_Verdict(std::int64_t id, std::int64_t score, ReplayState state, const std::string& reason) = 0;
  // The kept replay of a row; nothing when there is none.
  virtual std::optional<std::vector<std::uint8_t>> Replay(std::int64_t id) = 0;
  // The ids of the rows in state Pending, oldest first (to queue again at a start).
  virtual std::vector<std::int64_t> Pending() = 0;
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
