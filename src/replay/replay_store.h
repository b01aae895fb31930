// The replays kept in the data folder's "replays" folder (replay_names.h
// lists its files): the one of the game in progress beside each saved game,
// every finished game's, and the links from local Hall of Fame results and
// level records to the replay that made them (replay_links.h). Files are
// written atomically; a damaged or missing file never stops the game, it only
// means that there is no replay to watch or to go on with.
//
// What is kept: the replays linked from a place or level record the tables
// hold now, the games in progress, and the last 20 games; the rest is
// deleted after each new file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// A replay to watch: its file, and the level entry to show first (the
// entries before it are played again without drawing, to reach its start).
struct KeptReplay {
  std::string path;
  std::size_t entry = 0;
};

// The replay of place `place` (0..14) of the local table of game mode `mode`.
std::optional<KeptReplay> Replay_Of_Hof_Place(int mode, int place);

// The replay of the record of level `level` (1..36) in game mode `mode`.
std::optional<KeptReplay> Replay_Of_Level_Record(int mode, int level);

// The store follows the game from now on: the saved games (a replay of the
// game in progress beside each), the recorder's events (a finished game's
// file; the kept replay a continued game goes on with). Replays recorded with
// other level data or another game version are not gone on with.
void Open_Replay_Store(std::uint64_t data_digest, const std::string& game_version);
// Stops following (tests, shutdown); the files stay.
void Close_Replay_Store();
// The store's files are written beside the game (replay_writer.h): waits
// until every file handed over is on disk, and prunes after them. Every
// function here does this first; shutdown and tests call it.
void Finish_Replay_Files();

// The current game's result took place `place` of mode `mode`'s table: the
// place is linked to the game's replay, when it is the game that just ended.
void Link_Hall_Of_Fame_Place(int mode, int place);

// The level just played set the record of its level (Game.Level, Game.GameMode):
// a copy of the game's replay as it stands is kept, linked to the record.
void Link_Level_Record();

// Deletes the replays nothing keeps any longer, and the links out of force.
void Prune_Replays();

// The number of finished games kept beyond the linked ones.
constexpr std::size_t kKeptGames = 20;
