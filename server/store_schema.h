// The statements both stores send: the same text for SQLite and PostgreSQL
// (parameters $1.. in both), so the two cannot drift apart.
#pragma once

namespace hofd::sql {

// 1: the results and the bans. 2: each result's replay state and reason,
// and the kept replays.
constexpr int kSchemaVersion = 2;

constexpr const char* kCreateVersionTable = "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)";
constexpr const char* kReadVersion = "SELECT version FROM schema_version";
constexpr const char* kWriteVersion = "INSERT INTO schema_version (version) VALUES ($1)";
constexpr const char* kUpdateVersion = "UPDATE schema_version SET version = $1";

// One row per game (player with game id); the score ceiling keeps numbers in
// 32 bits, but the ids are 64-bit.
constexpr const char* kColumns =
    "player BIGINT NOT NULL, game BIGINT NOT NULL, name TEXT NOT NULL, score BIGINT NOT NULL, "
    "mode INTEGER NOT NULL, level INTEGER NOT NULL, difficulty INTEGER NOT NULL, received TEXT NOT NULL, "
    "state TEXT NOT NULL DEFAULT 'none', reason TEXT NOT NULL DEFAULT '', "
    "UNIQUE (player, game)";
constexpr const char* kCreateRankIndex = "CREATE INDEX IF NOT EXISTS results_rank ON results (mode, score DESC, id DESC)";

// Schema 1 to 2, in the transaction that opens the database: every result
// stored before is in state none.
constexpr const char* kMigrateTo2[] = {
    "ALTER TABLE results ADD COLUMN state TEXT NOT NULL DEFAULT 'none'",
    "ALTER TABLE results ADD COLUMN reason TEXT NOT NULL DEFAULT ''",
};

// A new game is added; a known game takes the new values only with a higher
// score, and is then a new result: back to state none (its replay is
// dropped by kDropStaleReplay in the same transaction).
constexpr const char* kPut =
    "INSERT INTO results (player, game, name, score, mode, level, difficulty, received) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8) "
    "ON CONFLICT (player, game) DO UPDATE SET name = excluded.name, score = excluded.score, mode = excluded.mode, "
    "level = excluded.level, difficulty = excluded.difficulty, received = excluded.received, "
    "state = 'none', reason = '' "
    "WHERE excluded.score > results.score";
// A row in state none has no replay.
constexpr const char* kDropStaleReplay =
    "DELETE FROM replays WHERE id IN (SELECT id FROM results WHERE player = $1 AND game = $2 AND state = 'none')";
constexpr const char* kSelect =
    "SELECT id, player, game, name, score, mode, level, difficulty, received, state, reason FROM results ";
// A ban hides a player's or a name's rows when the table is built, so it
// hides what they sent before it and after it, and lifting it shows them again.
// $3: 1 for verified rows only; $4: 1 for rows below ($5 score, $6 id) only.
constexpr const char* kBestWhere =
    "WHERE mode = $1 AND NOT EXISTS (SELECT 1 FROM bans WHERE (kind = 'player' AND value = CAST(results.player AS TEXT)) "
    "OR (kind = 'name' AND value = results.name)) "
    "AND ($3 = 0 OR state = 'verified') "
    "AND ($4 = 0 OR score < $5 OR (score = $5 AND id < $6)) "
    "ORDER BY score DESC, id DESC LIMIT $2";
constexpr const char* kFindWhere = "WHERE player = $1 AND game = $2";
constexpr const char* kGetWhere = "WHERE id = $1";
constexpr const char* kAllOrder = "ORDER BY id";
constexpr const char* kRemove = "DELETE FROM results WHERE id = $1";
constexpr const char* kRemoveReplay = "DELETE FROM replays WHERE id = $1";

// The kept replays, one per result row, beside the results so that reading
// the table never touches their bytes. The bytes' column type is the
// store's own (BLOB, BYTEA).
constexpr const char* kCreateReplaysHead =
    "CREATE TABLE IF NOT EXISTS replays (id BIGINT PRIMARY KEY, received TEXT NOT NULL, bytes ";
constexpr const char* kCreateStateIndex = "CREATE INDEX IF NOT EXISTS results_state ON results (state)";
// Each change of state is one conditional statement, so that servers
// sharing a database cannot both win: the guard is the row as it is now.
// Attach: the row goes from none to pending; then its replay is inserted in
// the same transaction.
constexpr const char* kAttach =
    "UPDATE results SET state = 'pending', reason = '' WHERE id = $1 AND score = $2 AND state = 'none'";
constexpr const char* kInsertReplay = "INSERT INTO replays (id, received, bytes) VALUES ($1, $2, $3)";
constexpr const char* kRejectUnkept =
    "UPDATE results SET state = 'rejected', reason = $3 WHERE id = $1 AND score = $2 AND state = 'none'";
constexpr const char* kSetVerdict =
    "UPDATE results SET state = $3, reason = $4 WHERE id = $1 AND score = $2 AND state <> 'none' "
    "AND EXISTS (SELECT 1 FROM replays WHERE replays.id = results.id)";
constexpr const char* kSelectReplay = "SELECT bytes FROM replays WHERE id = $1";
constexpr const char* kSelectPending =
    "SELECT results.id FROM results JOIN replays ON replays.id = results.id WHERE results.state = 'pending' "
    "ORDER BY replays.received, results.id";
constexpr const char* kPing = "SELECT 1";

// The operator's bans (kind "player", "name" or "address"), beside the results.
constexpr const char* kCreateBans =
    "CREATE TABLE IF NOT EXISTS bans (kind TEXT NOT NULL, value TEXT NOT NULL, created TEXT NOT NULL, "
    "PRIMARY KEY (kind, value))";
constexpr const char* kAddBan = "INSERT INTO bans (kind, value, created) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING";
constexpr const char* kRemoveBan = "DELETE FROM bans WHERE kind = $1 AND value = $2";
constexpr const char* kSelectBans = "SELECT kind, value, created FROM bans ORDER BY kind, value";

}  // namespace hofd::sql
