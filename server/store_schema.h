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
constexpr const char* kBestWhere = "WHERE mode = $1 ORDER BY score DESC, id DESC LIMIT $2";
constexpr const char* kAllOrder = "ORDER BY id";
constexpr const char* kRemove = "DELETE FROM results WHERE id = $1";
constexpr const char* kPing = "SELECT 1";

}  // namespace hofd::sql
