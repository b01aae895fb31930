/*
 * Puts treasures and special items on plain crystals that lie in lines between two cells whose
 * content is above 196. Mark_Item_Candidates flags those crystals. Both placers then pick
 * candidates at random and give each pick a few random draws of an item kind that matches the
 * crystal's colour and the grade. The first draw that matches places the item with its sound and
 * hint.
 */
#include "game/item_placing.h"

#include <algorithm>
#include <vector>

#include "common/conventions.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/hint_requests.h"
#include "game/items.h"
#include "game/rule_sounds.h"
#include "game/single_random.h"

namespace {
constexpr int kTreasureHint = 10;
constexpr int kItemHintDelay = 14;
constexpr int kTreasureDraws = 20, kSpecialDraws = 8;
constexpr int kFirstShieldIndex = 20;  // kind index i (kind i + 1) of the first shield
constexpr int kSpecialClassOffset = 8;
constexpr int kHintOfClass = 16;       // hint 16 + class: 25 poison, 26 amulet, 27 shield

float R() { return Rnd_Single(); }
int Int_Of(float x) { return int(Int(double(x))); }
std::size_t Difficulty_Index() { return std::size_t(std::clamp(int(Game.Difficulty), 0, 2)); }

// A crystal that can take a new item.
bool Open_For_Item(const BoardCell& c) {
  return Is_Plain_Crystal(c.Content) && c.Item == 0 && !c.Flashing && !c.Removing;
}

// Marks the line from castle k one way; returns the far end (0 at the edge).
int Mark_Line(int k, Direction way, std::vector<int>& line) {
  line.clear();
  int e = Neighbour(k, way);
  while (e != 0 && Board[e].Content >= 1 && Board[e].Content <= 196) {
    // LineMark stays set until Mark_Item_Candidates clears it for each cell of the returned line.
    Board[e].LineMark = true;
    line.push_back(e);
    e = Neighbour(e, way);
  }
  return e;
}

bool Castle_Only(std::int32_t c) { return c == kBrownCastle || c == kWhiteCastle; }

std::vector<int> Candidates() {
  std::vector<int> list;
  for (int k = 1; k <= kCellCount; ++k)
    if (Board[k].ItemCandidate) {
      list.push_back(k);
      // Visited is reset for each candidate so that the pick loops start with every candidate
      // untried.
      Board[k].Visited = false;
    }
  return list;
}

void Clear_Visited() {
  for (int k = 1; k <= kCellCount; ++k) Board[k].Visited = false;
}

// The item is put on cell k and announced.
void Put_Item(int k, int kind, std::int32_t life, int sound, int hint) {
  BoardCell& c = Board[k];
  c.Item = kind;
  c.ItemLife = life;
  c.ItemFrame = 13;
  c.Dirty = true;
  Request_Sound(sound);
  Raise_Hint_At_Cell(hint, kItemHintDelay, k);
}

int Treasure_Sound(int item_class) {
  return item_class == 1 ? kSoundTreasure1Placed : item_class <= 4 ? kSoundTreasurePlaced : kSoundTreasure5Placed;
}

// Up to 20 draws of a treasure for the crystal of cell k.
bool Try_Treasure(int k, std::int32_t grade) {
  std::int32_t colour = Board[k].Content;
  for (int draw = 0; draw < kTreasureDraws; ++draw) {
    // A kind whose colour differs from the crystal or whose class exceeds the grade wastes the
    // draw, so after 20 misses no treasure is placed.
    int i = Int_Of(R() * 16);
    std::size_t kind = std::size_t(i + 1);
    if (ItemColour[kind] != colour || ItemClass[kind] > grade) continue;
    constexpr std::int32_t kBase[] = {2200, 1600, 1000};
    // Easy items live from 2200 to about 3200, Hard ones from 1000 to about 2000.
    std::int32_t life = Int_Of(R() * 1000 + float(kBase[Difficulty_Index()]));
    --Game.TreasuresLeft;
    Put_Item(k, i + 1, life, Treasure_Sound(ItemClass[kind]), kTreasureHint);
    return true;
  }
  return false;
}

// Up to 8 draws of a special item for the crystal of cell k. A shield drawn
// when one was placed already, or (almost always) by chance, becomes a
// poison or an amulet.
bool Try_Special(int k, std::int32_t grade) {
  std::int32_t colour = Board[k].Content;
  for (int draw = 0; draw < kSpecialDraws; ++draw) {
    int i = Int_Of(R() * 6) + 16;
    float r = R();
    // Worked example: with index 21 and r 0.7 the index drops by Int(1.4)+2 = 3, to 18. With r 0.3
    // it drops by 2, to 19.
    if (i >= kFirstShieldIndex && (Game.ShieldPlaced || r > 0.04f)) i -= Int_Of(r * 2) + 2;
    std::size_t kind = std::size_t(i + 1);
    if (ItemColour[kind] != colour || ItemClass[kind] > grade + kSpecialClassOffset) continue;
    bool shield = i >= kFirstShieldIndex;
    if (shield) Game.ShieldPlaced = true;
    struct Life {
      float span, base;
    };
    constexpr Life kPenaltyLife[] = {{500, 400}, {1000, 700}, {1000, 1000}};
    constexpr Life kShieldLife[] = {{1000, 1000}, {1000, 800}, {1000, 500}};
    // Penalties last longer on harder levels and shields shorter: an Easy penalty lives 400 to
    // about 900, a Hard shield 500 to about 1500.
    Life l = (shield ? kShieldLife : kPenaltyLife)[Difficulty_Index()];
    std::int32_t life = Int_Of(R() * l.span + l.base);
    --Game.SpecialsLeft;
    int item_class = ItemClass[kind];
    int sound = item_class == 9 ? kSoundPoisonPlaced : item_class == 10 ? kSoundAmuletPlaced : kSoundShieldPlaced;
    Put_Item(k, i + 1, life, sound, kHintOfClass + item_class);
    return true;
  }
  return false;
}
}  // namespace

void Mark_Item_Candidates() {
  // When R exceeds 0.95 the old candidates are cleared first. Otherwise the marks from earlier
  // calls stay and new ones add to them.
  if (R() > 0.95f)
    for (int k = 1; k <= kCellCount; ++k) Board[k].ItemCandidate = false;
  std::vector<int> line;
  for (int k = 1; k <= kCellCount; ++k) {
    if (Board[k].Content <= 196) continue;
    // Only three of the six directions are walked, so each line is examined from one end only.
    for (Direction way : {Direction::Down, Direction::DownRight, Direction::UpRight}) {
      int e = Mark_Line(k, way, line);
      bool qualifies = line.size() >= 2 && e != 0 && Board[e].Content > 196 &&
                       !(Castle_Only(Board[k].Content) && Castle_Only(Board[e].Content));
      for (int j : line) {
        if (qualifies && Open_For_Item(Board[j])) Board[j].ItemCandidate = true;
        // Marks are cleared on every line cell, qualifying or not, so the next direction starts
        // clean.
        Board[j].LineMark = false;
      }
    }
  }
}

void Place_Treasure(std::int32_t grade) {
  Mark_Item_Candidates();
  std::vector<int> list = Candidates();
  int n = int(list.size());
  for (int repeat = 0; repeat < n; ++repeat) {
    // Picks can repeat and visited cells are skipped, so n draws need not try every candidate.
    // With no candidates nothing is placed.
    int pick = std::clamp(Int_Of(R() * float(n) + 1), 1, n);
    int k = list[std::size_t(pick - 1)];
    if (!Board[k].Visited && Open_For_Item(Board[k]) && Try_Treasure(k, grade)) break;
    Board[k].Visited = true;
  }
  // Visited is cleared over the whole map, not only on the candidates.
  Clear_Visited();
}

void Place_Special_Item(std::int32_t grade) {
  Mark_Item_Candidates();
  std::vector<int> untried = Candidates();
  // Each pick removes its candidate, so every candidate is tried at most once until one of them
  // takes an item.
  while (!untried.empty()) {
    int n = int(untried.size());
    int pick = std::clamp(Int_Of(R() * float(n) + 1), 1, n);
    int k = untried[std::size_t(pick - 1)];
    untried.erase(untried.begin() + (pick - 1));
    if (Open_For_Item(Board[k]) && Try_Special(k, grade)) break;
    Board[k].Visited = true;
  }
  Clear_Visited();
}
