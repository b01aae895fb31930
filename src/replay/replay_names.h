// The files of the replays folder and what their names say. Every replay the
// game keeps lives in "replays" in the data folder, beside the saved games:
//   <number>puzzle.brivale-replay, <number>timed.brivale-replay
//       the game in progress of a player's saved game (named as the saved game)
//   game-<stamp>-<game id>.brivale-replay
//       a game of its own: a finished game, or one left unfinished
//   record-<stamp>-<game id>.brivale-replay
//       a game as it stood when one of its levels set a level record
//   links.txt
//       which Hall of Fame place and level record each replay made
// The stamp is the time the file was made, in UTC to the millisecond
// ("20250314-153012-345"), so names sort in the order they were made. Only
// files named this way are ever deleted.
#pragma once

#include <cstdint>
#include <string>

constexpr const char* kReplayExtension = ".brivale-replay";
constexpr const char* kReplayLinksName = "links.txt";

// The replays folder, ending with a separator.
std::string Replays_Folder();

std::string In_Progress_Replay_Name(std::int32_t number, std::int32_t mode);

// A stamp of now, later than every stamp given before in this run.
std::string Replay_Stamp();
std::string Game_Replay_Name(const std::string& stamp, std::int32_t game_id);
std::string Record_Replay_Name(const std::string& stamp, std::int32_t game_id);

enum class ReplayFileKind { Other, InProgress, Game, Record };
// What a file name in the replays folder is; Other for anything not named by
// the game (never touched).
ReplayFileKind Replay_File_Kind(const std::string& name);
