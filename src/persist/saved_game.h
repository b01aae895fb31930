// One saved game per player and game mode: a snapshot of the whole game state
// in "<number>puzzle.dat" (Adventure) or "<number>timed.dat" (Arcade) in the
// data folder, one record of 28312 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr std::size_t kSavedGameSize = 28312;

// What the last Load_Game found: true when the file holds a game to continue.
extern bool SavedGamePresent;

// The file of player number `number` in game mode `mode`, in the data folder.
std::string Saved_Game_Path(std::int32_t number, std::int32_t mode);

// Writes the current state with the given present flag to the file of the
// current player (PlayerNumber) and mode (Game.GameMode). A file that cannot
// be written keeps its previous contents.
void Save_Game(bool present);

// Told after Save_Game wrote the file of player `number` and game mode `mode`
// (present: a game to continue), so that what is kept beside a saved game (the
// replay of the game so far) follows it. Nothing is told when the file could
// not be written.
extern void (*Saved_Game_Written)(std::int32_t number, std::int32_t mode, bool present);

// Reads the file of the current player and mode into the game state and sets
// SavedGamePresent. A missing file reads as zeros (no saved game).
void Load_Game();

// The record of the current state, and reading a record into the state; the
// two halves of Save_Game and Load_Game.
std::vector<std::uint8_t> Saved_Game_Bytes(bool present);
void Load_Saved_Game_Bytes(std::span<const std::uint8_t> bytes);
