// Any bytes as a saved game: reading never fails. A record the reader refuses
// leaves the game in memory as it was and is no game to continue; a record
// it takes in puts every value that decides the map and the game in its
// range, carries only the program's hint texts, and reads back as the same
// record.
#include <cstdint>

#include "game/board.h"
#include "game/game_state.h"
#include "game/hint_texts.h"
#include "game/hints.h"
#include "game/items.h"
#include "game/shapes.h"
#include "game/wells.h"
#include "persist/saved_game.h"

namespace {
// A level no record can bring: still there after reading, it tells that the
// record was refused.
constexpr std::int32_t kNoLevel = -1;
constexpr std::int32_t kLastLevel = 36, kMaxLives = 3, kLastColour = 7;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool Known_Content(std::int32_t c) { return (c >= kNoHex && c <= 14) || Is_Castle(c); }

void Check_Taken_In() {
  Require(Game.Level >= 0 && Game.Level <= kLastLevel);
  Require(Game.Difficulty >= kEasy && Game.Difficulty <= kHard);
  Require(Game.Lives >= 0 && Game.Lives <= kMaxLives);
  Require(Game.TimeMinutes >= 0 && Game.TimeSeconds >= 0 && Game.TimeSeconds <= 59);
  for (const BoardCell& c : Board)
    Require(Known_Content(c.Content) && Known_Content(c.Base) && c.Item >= 0 && c.Item <= kItemKinds);
  for (const WellPiece& p : Wells) {
    if (p.Shape == 0) continue;  // an empty well
    Require(Is_Shape(p.Shape) && p.Rotation >= 0 && p.Rotation < Rotations_Of(p.Shape) &&
            Is_Shape(p.Shape + p.Rotation));
    for (std::int32_t colour : p.Colour) Require(colour >= 0 && colour <= kLastColour);
  }
  for (int h = 0; h < kHintCount; ++h) Require(Hints[std::size_t(h)].Text == Hint_Text(h, Game.Difficulty));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Game.Level = kNoLevel;
  SavedGamePresent = true;
  const std::vector<std::uint8_t> before = Saved_Game_Bytes(false);
  Load_Saved_Game_Bytes({data, size});
  if (Game.Level == kNoLevel) {
    Require(!SavedGamePresent && Saved_Game_Bytes(false) == before);
    return 0;
  }
  Check_Taken_In();
  Require(!SavedGamePresent || size >= kSavedGameSize);

  const bool present = SavedGamePresent;
  std::vector<std::uint8_t> written = Saved_Game_Bytes(present);
  Require(written.size() == kSavedGameSize);
  Game.Level = kNoLevel;
  Load_Saved_Game_Bytes(written);
  Require(Game.Level != kNoLevel && SavedGamePresent == present && Saved_Game_Bytes(present) == written);
  return 0;
}
