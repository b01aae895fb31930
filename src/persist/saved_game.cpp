#include "persist/saved_game.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/hint_texts.h"
#include "game/hints.h"
#include "game/items.h"
#include "game/shapes.h"
#include "game/wells.h"
#include "persist/data_folder.h"
#include "platform/files.h"
#include "persist/player_table.h"

bool SavedGamePresent = false;
void (*Saved_Game_Written)(std::int32_t number, std::int32_t mode, bool present) = nullptr;

namespace {
constexpr std::size_t kHintTextLength = 200;
constexpr std::int32_t kTrue = -1;
constexpr int kLastLevel = 36;
constexpr int kMaxLives = 3;
constexpr std::size_t kReadLimit = 1u << 20;  // a larger file is not a saved game

// Everything the file holds, apart from the state itself so that a record can
// be checked before it replaces the game in memory.
struct SavedGameRecord {
  bool Present = false;
  std::int32_t Level = 0, Difficulty = 0, TimeMinutes = 0, TimeSeconds = 0;
  bool TimeUp = false;
  std::int32_t LevelScore = 0, Score = 0, PendingPoints = 0, Lives = 0;
  std::int32_t TreasuresLeft = 0, SpecialsLeft = 0;
  std::array<std::int32_t, kWellCount + 1> Stock{};
  std::array<WellPiece, kWellCount + 1> Pieces{};
  BoardTable Cells{};
  std::array<std::int32_t, kRankCount> KnightsByRank{}, KnightsSaved{};
  std::array<HintRecord, kHintCount> HintTable{};
  std::int32_t GameId = 0, CauldronDrops = 0, TreasuresCollected = 0, PenaltiesCollected = 0;
};

// The file's fields in their order, one list for both directions: Io reads
// into the record (ReadFields) or writes from it (WriteFields).
struct WriteFields {
  ByteWriter& w;
  void I32(std::int32_t v) { w.I32(v); }
  void Flag16(bool b) { w.I16(b ? std::int16_t(kTrue) : 0); }
  void Flag32(bool b) { w.I32(b ? kTrue : 0); }
  void Text(const std::string& text, std::size_t length) { w.Text(text, length); }
};

struct ReadFields {
  ByteReader& r;
  void I32(std::int32_t& v) { v = r.I32(); }
  void Flag16(bool& b) { b = r.I16() != 0; }
  void Flag32(bool& b) { b = r.I32() != 0; }
  void Text(std::string& text, std::size_t length) {
    auto bytes = r.Bytes(length);
    std::string raw(bytes.begin(), bytes.end());
    text = raw.substr(0, raw.find_last_not_of(' ') + 1);
  }
};

template <typename Io, typename Piece>
void Piece_Fields(Io& io, Piece& p) {
  io.I32(p.Shape);
  io.I32(p.Rotation);
  for (auto& c : p.Colour) io.I32(c);
  io.Flag16(p.Hidden);
  io.Flag16(p.Highlighted);
  io.I32(p.AppearStep);
  io.I32(p.X);
  io.I32(p.Y);
}

template <typename Io, typename Cell>
void Cell_Fields(Io& io, Cell& c) {
  io.I32(c.Content);
  io.I32(c.Base);
  io.I32(c.PreviewColour);
  io.I32(c.Item);
  io.I32(c.ItemLife);
  io.I32(c.ItemFrame);
  io.Flag16(c.DropTarget);
  io.Flag16(c.Fresh);
  io.Flag16(c.LineMark);
  io.Flag16(c.Visited);
  io.Flag16(c.Removing);
  io.I32(c.FadeTimer);
  io.I32(c.Age);
  io.Flag16(c.Flashing);
  io.I32(c.X);
  io.I32(c.Y);
  io.Flag16(c.Dirty);
  io.I32(c.Knights);
  io.Flag16(c.Emptied);
  io.Flag16(c.Arrived);
  io.Flag16(c.Settled);
  io.I32(c.DepartureCount);
  io.Flag16(c.ItemCandidate);
  io.Flag16(c.MultiBridge);
}

template <typename Io, typename Hint>
void Hint_Fields(Io& io, Hint& h) {
  io.Text(h.Text, kHintTextLength);
  io.I32(h.TimesLeft);
  io.I32(h.Level);
  io.Flag16(h.Style);
  io.Flag16(h.Triggered);
  io.I32(h.Shown);
  io.I32(h.Delay);
  io.I32(h.AnchorX);
  io.I32(h.AnchorY);
}

// Everything after the present flag.
template <typename Io, typename Record>
void Record_Fields(Io& io, Record& g) {
  io.I32(g.Level);
  io.I32(g.Difficulty);
  io.I32(g.TimeMinutes);
  io.I32(g.TimeSeconds);
  io.Flag32(g.TimeUp);
  io.I32(g.LevelScore);
  io.I32(g.Score);
  io.I32(g.PendingPoints);
  io.I32(g.Lives);
  io.I32(g.TreasuresLeft);
  io.I32(g.SpecialsLeft);
  for (auto& s : g.Stock) io.I32(s);
  for (auto& p : g.Pieces) Piece_Fields(io, p);
  for (auto& c : g.Cells) Cell_Fields(io, c);
  for (auto& k : g.KnightsByRank) io.I32(k);
  for (auto& k : g.KnightsSaved) io.I32(k);
  for (auto& h : g.HintTable) Hint_Fields(io, h);
  io.I32(g.GameId);
  io.I32(g.CauldronDrops);
  io.I32(g.TreasuresCollected);
  io.I32(g.PenaltiesCollected);
}

// Reads past the end of a short file give zeros, as the file format asks.
void Read_Record(std::span<const std::uint8_t> bytes, SavedGameRecord& g) {
  ByteReader r(bytes.first(std::min(bytes.size(), kSavedGameSize)));
  g.Present = r.I32() == kTrue;
  ReadFields io{r};
  Record_Fields(io, g);
}

// Each field of the record beside the state it holds, for copying either way.
template <typename Copy>
void Pair_Fields(SavedGameRecord& g, Copy copy) {
  copy(g.Level, Game.Level);
  copy(g.Difficulty, Game.Difficulty);
  copy(g.TimeMinutes, Game.TimeMinutes);
  copy(g.TimeSeconds, Game.TimeSeconds);
  copy(g.TimeUp, Game.TimeUp);
  copy(g.LevelScore, Game.LevelScore);
  copy(g.Score, Game.Score);
  copy(g.PendingPoints, Game.PendingPoints);
  copy(g.Lives, Game.Lives);
  copy(g.TreasuresLeft, Game.TreasuresLeft);
  copy(g.SpecialsLeft, Game.SpecialsLeft);
  copy(g.Stock, WellStock);
  copy(g.Pieces, Wells);
  copy(g.Cells, Board);
  copy(g.KnightsByRank, Game.KnightsByRank);
  copy(g.KnightsSaved, Game.KnightsSaved);
  copy(g.HintTable, Hints);
  copy(g.GameId, Game.GameId);
  copy(g.CauldronDrops, Game.CauldronDrops);
  copy(g.TreasuresCollected, Game.TreasuresCollected);
  copy(g.PenaltiesCollected, Game.PenaltiesCollected);
}

// The current state as a record; the clock's minutes are kept from 0 up.
void Capture(SavedGameRecord& g) {
  Pair_Fields(g, [](auto& field, const auto& state) { field = state; });
  g.TimeMinutes = std::max(g.TimeMinutes, 0);
}

// ---- soundness ----

constexpr bool Is_Known_Content(std::int32_t c) { return (c >= kNoHex && c <= 14) || Is_Castle(c); }

bool Is_Sound_Piece(const WellPiece& p) {
  if (p.Shape == 0) return true;  // an empty well
  if (p.Rotation < 0 || p.Rotation >= Rotations_Of(p.Shape) || !Is_Shape(p.Shape + p.Rotation)) return false;
  return std::all_of(p.Colour.begin(), p.Colour.end(), [](std::int32_t c) { return c >= 0 && c <= 7; });
}

// A saved game is continued only when every value that decides what is on the
// map and which game is played lies in its range: the level 0..36, the
// difficulty, lives 0..3, known cell contents and bases, item kinds 0..22,
// well pieces of known shapes and colours. Anything else is a damaged file,
// and the player starts a new game rather than a game nobody could have
// reached.
bool Is_Sound(const SavedGameRecord& g) {
  if (g.Level < 0 || g.Level > kLastLevel) return false;
  if (g.Difficulty < kEasy || g.Difficulty > kHard) return false;
  if (g.Lives < 0 || g.Lives > kMaxLives) return false;
  for (const BoardCell& c : g.Cells)
    if (!Is_Known_Content(c.Content) || !Is_Known_Content(c.Base) || c.Item < 0 || c.Item > kItemKinds) return false;
  return std::all_of(g.Pieces.begin(), g.Pieces.end(), Is_Sound_Piece);
}

void Apply(SavedGameRecord& g) {
  Pair_Fields(g, [](const auto& field, auto& state) { state = field; });
  // The clock is taken as the writer keeps it: minutes never below 0.
  Game.TimeMinutes = std::max(Game.TimeMinutes, 0);
  Game.TimeSeconds = std::clamp(Game.TimeSeconds, 0, 59);

  Game.FlashingCount = std::int32_t(std::count_if(Board.begin(), Board.end(), [](const BoardCell& c) { return c.Flashing; }));
  // The texts come from the program, never from the file; the hints the game
  // does not use are emptied, so nothing from the file can ever be shown.
  Restore_Hint_Texts(Game.Difficulty);
  for (int h = 0; h < kHintCount; ++h)
    if (Hint_Text(h, Game.Difficulty).empty()) Hints[std::size_t(h)] = HintRecord{};
}
}  // namespace

std::string Saved_Game_Path(std::int32_t number, std::int32_t mode) {
  return Data_Folder(0) + std::to_string(number) + (mode == kArcade ? "timed" : "puzzle") + ".dat";
}

std::vector<std::uint8_t> Saved_Game_Bytes(bool present) {
  auto record = std::make_unique<SavedGameRecord>();
  Capture(*record);
  ByteWriter w;
  WriteFields io{w};
  io.Flag32(present);
  Record_Fields(io, std::as_const(*record));
  return w.Bytes();
}

void Load_Saved_Game_Bytes(std::span<const std::uint8_t> bytes) {
  auto record = std::make_unique<SavedGameRecord>();
  Read_Record(bytes, *record);
  if (!Is_Sound(*record)) {
    SavedGamePresent = false;
    return;
  }
  Apply(*record);
  // A file shorter than one record is read with zeros for the missing part,
  // but it is not a game to continue: the program never writes part of one.
  SavedGamePresent = record->Present && bytes.size() >= kSavedGameSize;
}

void Save_Game(bool present) {
  const std::int32_t number = PlayerTable.PlayerNumber, mode = Game.GameMode;
  if (Write_File_Atomic(Saved_Game_Path(number, mode), Saved_Game_Bytes(present)) && Saved_Game_Written)
    Saved_Game_Written(number, mode, present);
}

void Load_Game() {
  auto bytes = Read_File(Saved_Game_Path(PlayerTable.PlayerNumber, Game.GameMode), kReadLimit);
  Load_Saved_Game_Bytes(bytes ? std::span<const std::uint8_t>(*bytes) : std::span<const std::uint8_t>{});
}
