/*
 * Ties each name the scenario runner reads or writes to a place in memory: member pointers into
 * BoardCell for cell fields, and pointers into Game and WellStock for game state. Every entry sets
 * just one of number, flag or list, and readers use that to decide how to print or parse the
 * value. Lookups are linear searches by name. The dumped cell fields are a prefix of the cell
 * table, and the settable state names are a separate list checked against kState by name.
 */
#include "sim_fields.h"

#include <algorithm>
#include <array>

#include "game/game_state.h"
#include "game/wells.h"

namespace {
using C = BoardCell;
// The first kDumpedCellFields entries are printed by `dump cell` in this order. Because the dump
// format may only grow at its end, reordering these entries changes the contract.
const CellField kCellFields[] = {
    {"Content", &C::Content},
    {"Base", &C::Base},
    {"PreviewColour", &C::PreviewColour},
    {"Item", &C::Item},
    {"ItemLife", &C::ItemLife},
    {"ItemFrame", &C::ItemFrame},
    {"Knights", &C::Knights},
    {"Fresh", nullptr, &C::Fresh},
    {"Removing", nullptr, &C::Removing},
    {"Flashing", nullptr, &C::Flashing},
    {"FadeTimer", &C::FadeTimer},
    {"Age", &C::Age},
    {"MultiBridge", nullptr, &C::MultiBridge},
    {"DropTarget", nullptr, &C::DropTarget},
    {"Dirty", nullptr, &C::Dirty},
    {"X", &C::X},
    {"Y", &C::Y},
    // Not dumped, but settable.
    {"LineMark", nullptr, &C::LineMark},
    {"Visited", nullptr, &C::Visited},
    {"Emptied", nullptr, &C::Emptied},
    {"Arrived", nullptr, &C::Arrived},
    {"Settled", nullptr, &C::Settled},
    {"DepartureCount", &C::DepartureCount},
    {"ItemCandidate", nullptr, &C::ItemCandidate},
};
// This must equal the number of entries before LineMark, Content through Y, which is 17.
constexpr std::size_t kDumpedCellFields = 17;

// WellStock is exposed from index 1, so the list's first value is well 1.
const StateValue kState[] = {
    {"Level", &Game.Level},
    {"GameMode", &Game.GameMode},
    {"Difficulty", &Game.Difficulty},
    {"Score", &Game.Score},
    {"LevelScore", &Game.LevelScore},
    {"PendingPoints", &Game.PendingPoints},
    {"Lives", &Game.Lives},
    {"TimeMinutes", &Game.TimeMinutes},
    {"TimeSeconds", &Game.TimeSeconds},
    {"TimeUp", nullptr, &Game.TimeUp},
    {"LevelWon", nullptr, &Game.LevelWon},
    {"LevelFailed", nullptr, &Game.LevelFailed},
    {"RetryLevel", nullptr, &Game.RetryLevel},
    {"EndStage", &Game.EndStage},
    {"FlashingCount", &Game.FlashingCount},
    {"CauldronDrops", &Game.CauldronDrops},
    {"TreasuresLeft", &Game.TreasuresLeft},
    {"SpecialsLeft", &Game.SpecialsLeft},
    {"ShieldPlaced", nullptr, &Game.ShieldPlaced},
    {"TreasuresCollected", &Game.TreasuresCollected},
    {"PenaltiesCollected", &Game.PenaltiesCollected},
    {"KnightsByRank", nullptr, nullptr, Game.KnightsByRank},
    {"KnightsSaved", nullptr, nullptr, Game.KnightsSaved},
    {"WellStock", nullptr, nullptr, std::span<std::int32_t>(WellStock).subspan(1)},
};
// Each name here is also looked up in kState for its place in memory; this list only decides
// whether `set` may write it.
constexpr std::string_view kSettable[] = {"Level",         "Lives",        "Score",         "LevelScore",
                                          "PendingPoints", "TimeMinutes",  "TimeSeconds",   "TreasuresLeft",
                                          "SpecialsLeft",  "KnightsByRank", "KnightsSaved", "WellStock",
                                          "FlashingCount", "ShieldPlaced"};
}  // namespace

std::span<const CellField> Cell_Fields() { return kCellFields; }
std::span<const CellField> Dumped_Cell_Fields() { return std::span(kCellFields).first(kDumpedCellFields); }
// The first entry with the name wins; an unknown name gives nullptr.
const CellField* Find_Cell_Field(std::string_view name) {
  for (const CellField& f : kCellFields)
    if (f.name == name) return &f;
  return nullptr;
}

std::span<const StateValue> Dumped_State() { return kState; }
bool Settable_State(std::string_view name) {
  return std::find(std::begin(kSettable), std::end(kSettable), name) != std::end(kSettable);
}
const StateValue* Find_State(std::string_view name) {
  for (const StateValue& v : kState)
    if (v.name == name) return &v;
  return nullptr;
}
