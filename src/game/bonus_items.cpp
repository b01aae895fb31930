/*
 * Settles a bonus item when its crystal is used. Take_Item credits the item to the game's treasure
 * or penalty count and to its lives, while Destroy_Item only plays the loss sound. Both go through
 * Item_Class_Of, which maps any kind that is not an item to class 0, so on such a cell they clear
 * Item and do nothing else.
 */
#include "game/bonus_items.h"

#include "game/board.h"
#include "game/game_state.h"
#include "game/items.h"
#include "game/rule_sounds.h"
#include "game/tick_state.h"

namespace {
constexpr int kMaxLives = 3;
constexpr int kShieldClass = 11;
constexpr int kShieldTreasureCount = 1000;  // a shield counts as a thousand treasures

// The sample of a taken item, by class 1..11.
constexpr int kTakeSound[kShieldClass + 1] = {
    kNoSound,           kSoundTreasure1Taken, kSoundTreasure2Taken, kSoundTreasure3Taken,
    kSoundTreasure4Taken, kSoundTreasure4Taken, kSoundTreasure6Taken, kSoundTreasure7Taken,
    kSoundTreasure7Taken, kSoundPenaltyTaken,   kSoundPenaltyTaken,   kSoundShieldTaken};
}  // namespace

int Item_Class_Of(int kind) { return Is_Item_Kind(kind) ? ItemClass[std::size_t(kind)] : 0; }

int Item_Loss_Sound(int kind) {
  int c = Item_Class_Of(kind);
  if (c == 0) return kNoSound;
  // Classes 1..8 are treasures, 9 and 10 penalties, and 11 the shield.
  return c <= 8 ? kSoundTreasureGone : c == kShieldClass ? kSoundShieldGone : kSoundPenaltyGone;
}

void Take_Item(int cell) {
  if (!Is_Cell(cell)) return;
  BoardCell& c = Board[cell];
  int item_class = Item_Class_Of(c.Item);
  // Item is cleared before the class check, so an unknown kind is removed as well.
  c.Item = 0;
  if (item_class == 0) return;
  Request_Sound(kTakeSound[item_class]);
  if (item_class <= 8) {
    ++Game.TreasuresCollected;
  } else if (item_class < kShieldClass) {
    ++Game.PenaltiesCollected;
  } else {
    // A shield adds 1000 to the treasure count whether or not a life is given.
    Game.TreasuresCollected += kShieldTreasureCount;
    // With lives full the shield's points were paid when its bridge was found.
    if (Game.Lives < kMaxLives) {
      ++Game.Lives;
      Tick.LivesChanged = true;
    }
  }
}

void Destroy_Item(int cell) {
  if (!Is_Cell(cell)) return;
  BoardCell& c = Board[cell];
  int sound = Item_Loss_Sound(c.Item);
  if (sound != kNoSound) Request_Sound(sound);
  c.Item = 0;
}
