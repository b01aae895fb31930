// The Hall of Fame's replays: which rows of the list have a replay to watch
// (a local result, or a level record in the view of the level records), the
// mark that says so (a small gilt play sign after the name, lit under the
// pointer), and a click on such a row, which the screen's action turns into
// watching that replay.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "replay/replay_store.h"

// Where the list looks up the replays of its rows: the replay store (tests
// give their own).
struct HofReplayLookup {
  std::optional<KeptReplay> (*Of_Hof_Place)(int mode, int place) = Replay_Of_Hof_Place;
  std::optional<KeptReplay> (*Of_Level_Record)(int mode, int level) = Replay_Of_Level_Record;
};
extern HofReplayLookup Hof_Replays;

// What a clicked row offers: the replay and whose result it is. An Internet
// result's replay stays on the server until its row is clicked: `download`
// is its id there (0 for a replay kept here).
struct HofReplayRow {
  KeptReplay replay;
  std::string player;
  std::int64_t download = 0;
};

// The list was emptied: no row offers a replay until drawn again.
void Forget_Hof_Replay_Rows();
// Row `row` of mode `mode` was drawn with its name ending at x = `name_end`
// (its difficulty ball included) and its top at y: when `replay` is there the
// mark is drawn after the name and the row offers it.
void Note_Hof_Replay_Row(int mode, int row, int name_end, int y, const std::optional<KeptReplay>& replay,
                         const std::string& player);
// The same for a row whose offer is given whole (an Internet result's).
void Note_Hof_Replay_Row(int mode, int row, int name_end, int y, const std::optional<HofReplayRow>& offered);

// The mouse on the Hall of Fame screen (no dialog open): the mark of the row
// under the pointer lights; a press on a row that offers a replay holds it
// and a release on the same row clicks it. Press returns whether a row took
// the press.
void Hover_Hof_Replay_Rows(int x, int y);
bool Press_Hof_Replay_Row(int x, int y);
void Release_Hof_Replay_Row(int x, int y);
// The clicked row's replay, once; nothing when no row was clicked.
std::optional<HofReplayRow> Take_Clicked_Hof_Replay_Row();
bool Hof_Replay_Row_Clicked();
// Where a point lies over the rows of the list: the mode and row, or false.
bool Hof_Row_At(int x, int y, int& mode, int& row);
