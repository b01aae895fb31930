// The statements both stores send: the same text for SQLite and PostgreSQL
// (parameters $1.. in both), so the two cannot drift apart.
#pragma once

namespace hofd::sql {

constexpr int kSchemaVersion = 1;

constexpr const char* kCreateVersionTable = "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)";
constexpr const char* kReadVersion = "SELECT version FROM schema_version";
constexpr const char* kWriteVersion = "INSERT INTO schema_version (version) VALUES ($1)";

// One row per game (player with game id); the score ceiling keeps numbers in
// 32 bits, but the ids are 64-bit.
constexpr const char* kColumns =
    "player BIGINT NOT NULL, game BIGINT NOT NULL, name TEXT NOT NULL, score BIGINT NOT NULL, "
    "mode INTEGER NOT NULL, level INTEGER NOT NULL, difficulty INTEGER NOT NULL, received TEXT NOT NULL, "
    "UNIQUE (player, game)";
constexpr const char* kCreateRankIndex = "CREATE INDEX IF NOT EXISTS results_rank ON results (mode, score DESC, id DESC)";

// A new game is added; a known game takes the new values only with a higher score.
constexpr const char* kPut =
    "INSERT INTO results (player, game, name, score, mode, level, difficulty, received) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8) "
    "ON CONFLICT (player, game) DO UPDATE SET name = excluded.name, score = excluded.score, mode = excluded.mode, "
    "level = excluded.level, difficulty = excluded.difficulty, received = excluded.received "
    "WHERE excluded.score > results.score";
constexpr const char* kSelect = "SELECT id, player, game, name, score, mode, level, difficulty, received FROM results ";
// A ban hides a player's or a name's rows when the table is built, so it
// hides what they sent before it and after it, and lifting it shows them again.
constexpr const char* kBestWhere =
    "WHERE mode = $1 AND NOT EXISTS (SELECT 1 FROM bans WHERE (kind = 'player' AND value = CAST(results.player AS TEXT)) "
    "OR (kind = 'name' AND value = results.name)) ORDER BY score DESC, id DESC LIMIT $2";
constexpr const char* kAllOrder = "ORDER BY id";
constexpr const char* kRemove = "DELETE FROM results WHERE id = $1";
constexpr const char* kPing = "SELECT 1";

// The operator's bans (kind "player", "name" or "address"), beside the results.
constexpr const char* kCreateBans =
    "CREATE TABLE IF NOT EXISTS bans (kind TEXT NOT NULL, value TEXT NOT NULL, created TEXT NOT NULL, "
    "PRIMARY KEY (kind, value))";
constexpr const char* kAddBan = "INSERT INTO bans (kind, value, created) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING";
constexpr const char* kRemoveBan = "DELETE FROM bans WHERE kind = $1 AND value = $2";
constexpr const char* kSelectBans = "SELECT kind, value, created FROM bans ORDER BY kind, value";

}  // namespace hofd::sql
