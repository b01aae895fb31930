#include "game/flashing.h"

#include "game/board.h"
#include "game/game_state.h"
#include "game/hint_requests.h"
#include "game/rule_sounds.h"
#include "game/single_random.h"

namespace {
constexpr int kFlashingHint = 12;

float R() { return Rnd_Single(); }

bool Eligible(const BoardCell& c, bool arcade) {
  if (c.MultiBridge || c.Removing || c.Item != 0 || c.Flashing || c.Dirty) return false;
  if (arcade) return Is_Crystal(c.Content) && Is_Free_Hex(c.Base);
  return Is_Plain_Crystal(c.Content) && c.Base == kEmptyHex && c.FadeTimer == 0;
}

void Start_Flashing(int k, bool arcade) {
  BoardCell& c = Board[k];
  Request_Sound(kSoundCrystals, arcade ? 35 : 50);
  ++Game.FlashingCount;
  c.Flashing = true;
  c.Age = 0;
  if (arcade) {
    c.FadeTimer = 250;
  } else {
    c.Base = kEmptyHex;
    c.FadeTimer = 200;
    // The others wait a little longer before their turn.
    for (int j = 1; j <= kCellCount; ++j)
      if (Board[j].Age >= 51) Board[j].Age -= 50;
  }
  Raise_Hint_At_Cell(kFlashingHint, 95, k);
}

// Visits the cells: every counting crystal ages by one frame and may start
// to flash; the first that starts ends the visit. Candidates for items count
// only now and then.
void Visit_Cells(bool arcade) {
  float candidate_odds = arcade ? 0.8f : 0.7f;
  for (int k = 1; k <= kCellCount; ++k) {
    BoardCell& c = Board[k];
    float r = R();
    if (!Eligible(c, arcade) || (c.ItemCandidate && !(r > candidate_odds))) continue;
    ++c.Age;
    double age = c.Age;
    float start = R();
    bool starts = arcade ? age >= 901 && start > 0.9992 - age / 100000 : age >= 401 && start > 0.9 - age / 10000;
    if (starts) {
      Start_Flashing(k, arcade);
      return;
    }
  }
}

// The Adventure Game sets fewer crystals flashing while some flash already,
// and only when the map is filled to a suitable share of crystals.
bool Adventure_Turn() {
  float r1 = R(), r2 = R(), r3 = R();
  int flashing = Game.FlashingCount;
  if (!((flashing == 0 && r1 > 0.45f) || (flashing == 1 && r2 > 0.55f) || (flashing == 2 && r3 > 0.65f)))
    return false;
  int crystals = 0, free_hexes = 0;
  for (int k = 1; k <= kCellCount; ++k) {
    if (Is_Crystal(Board[k].Content)) ++crystals;
    if (Is_Free_Hex(Board[k].Content)) ++free_hexes;
  }
  // A map without a free hex is not measured.
  if (free_hexes == 0) return true;
  double q = double(crystals) / free_hexes;
  float ra = R(), rb = R(), rc = R();
  return (q < 0.3 && ra > 0.75f) || (q > 0.3 && q <= 0.5 && rb > 0.6f) || (q > 0.5 && q < 0.8 && rc > 0.7f);
}
}  // namespace

void Flashing_Start() {
  bool arcade = Game.GameMode == kArcade;
  if (!arcade && (Game.Level < 2 || !Adventure_Turn())) return;
  Visit_Cells(arcade);
}
