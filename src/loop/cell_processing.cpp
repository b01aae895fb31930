#include "loop/cell_processing.h"

#include <algorithm>
#include <string>

#include "game/rule_sounds.h"
#include "game/board.h"
#include "game/bonus_items.h"
#include "game/game_state.h"
#include "game/items.h"
#include "gfx/drawing_switch.h"
#include "gfx/fonts.h"
#include "gfx/stage.h"
#include "loop/cell_sprites.h"

namespace {
constexpr int kSlowFlashFrom = 21;  // FadeTimer 21 and above: the slow flash

bool Is_Locked_Stone(std::int32_t base) { return Is_Crystal(base); }

// The sound of an item that is lost: 12 a treasure, 1 poison or a Cursed
// Amulet, 13 a shield.
void Play_Item_Lost_Sound(std::int32_t item) {
  int sample = Item_Loss_Sound(item);
  if (sample != kNoSound) Request_Sound(sample);
}

bool Is_Poison(std::int32_t item) { return item == 17 || item == 18; }

// The picture of item `item` in glitter step `frame` (0..12).
int Item_Picture(std::int32_t item, std::int32_t frame) {
  if (!Is_Item_Kind(item)) return 0;
  frame = std::clamp(frame, 0, 12);
  return 7 * item + kItemCellBase + GlitterFrames[std::size_t(frame)];
}

// The plain picture of an item (glitter phase 1).
int Plain_Item_Picture(std::int32_t item) { return Is_Item_Kind(item) ? 7 * item + kItemCellBase + 1 : 0; }

// The content's picture, with the number of knights on a castle holding
// knights (centred on X + 20, top Y + 24).
void Draw_Plain_Content(int k, const BoardCell& cell) {
  if (cell.Content < 1 || !Drawing.on) return;
  Draw_Cell_Picture(k, cell.Content);
  if (!Is_Knight_Group(cell.Content)) return;
  std::string count = std::to_string(cell.Knights);
  int left = cell.X + 20 - Text_Width(count, kKnightCountFont) / 2;
  Draw_Text(count, left, cell.Y + 24, Stage.Picture(), kKnightCountFont);
}

// A flashing crystal without an item, on a frame where nothing else changed it.
void Flash_Step(int k, BoardCell& cell) {
  --cell.FadeTimer;
  if (cell.FadeTimer >= kSlowFlashFrom) {
    int f = cell.FadeTimer % 8;
    if (f == 2 || f == 3) Draw_Cell_Picture(k, cell.Content + kSecondFlashOffset);
    else if (f == 6 || f == 7) Draw_Cell_Picture(k, cell.Content);
    else Draw_Cell_Picture(k, cell.Content + kFirstFlashOffset);
  } else if (cell.FadeTimer >= 1) {
    Draw_Cell_Picture(k, cell.FadeTimer % 4 > 1 ? kEmptyHex : cell.Content);
  } else {
    // The fuse has burnt: the crystal vanishes.
    Request_Sound(kSoundCrystals, 50);
    cell.Content = cell.Base;
    Draw_Cell_Picture(k, cell.Content);
    cell.Flashing = false;
    cell.Fresh = Is_Locked_Stone(cell.Base);
    --Game.FlashingCount;
  }
  cell.Dirty = true;
}

// A cell that carries a bonus item, on a frame where nothing else changed it.
void Item_Step(int k, BoardCell& cell) {
  if (cell.ItemLife < 1 && !cell.Removing) {
    // The item expires; nothing is gained or lost.
    Play_Item_Lost_Sound(cell.Item);
    cell.Item = 0;
    Draw_Cell_Picture(k, cell.Content);
    cell.Dirty = true;
    return;
  }
  --cell.ItemLife;
  if (cell.ItemLife % 200 == 0 || (Is_Poison(cell.Item) && cell.ItemLife % 13 == 0)) cell.ItemFrame = 13;
  if (cell.ItemFrame >= 1 && cell.Item >= 1) {
    --cell.ItemFrame;
    Draw_Cell_Picture(k, Item_Picture(cell.Item, cell.ItemFrame));
    cell.Dirty = true;
  }
}

// A crystal of a used bridge: it blinks until its timer runs out, then the
// cell shows what lay under it.
void Removal_Step(int k, BoardCell& cell) {
  if (cell.FadeTimer < 1) {
    // An item still on the crystal goes with it (it never expires while the
    // crystal is being removed).
    if (cell.Item >= 1) {
      Play_Item_Lost_Sound(cell.Item);
      cell.Item = 0;
    }
    cell.FadeTimer = 0;
    cell.Content = cell.Base;
    Draw_Cell_Picture(k, cell.Content);
    cell.Removing = false;
    cell.Fresh = Is_Locked_Stone(cell.Base);
    return;
  }
  --cell.FadeTimer;
  if (cell.FadeTimer % 4 > 1) Draw_Cell_Picture(k, kEmptyHex);
  else if (cell.Item >= 1) Draw_Cell_Picture(k, Plain_Item_Picture(cell.Item));
  else Draw_Cell_Picture(k, cell.Content);
}
}  // namespace

void Draw_Cell_Content(int k) {
  if (!Is_Cell(k)) return;
  const BoardCell& cell = Board[std::size_t(k)];
  if (cell.Item >= 1) Draw_Cell_Picture(k, Item_Picture(cell.Item, cell.ItemFrame));
  else Draw_Plain_Content(k, cell);
}

void Draw_Lock_Mark(int k) {
  if (!Is_Cell(k)) return;
  const BoardCell& cell = Board[std::size_t(k)];
  if (Is_Locked_Stone(cell.Base) && !cell.Removing) Draw_Cell_Picture(k, cell.Base + kLockMarkOffset);
}

void Process_Cells() {
  for (int k = 1; k <= kCellCount; ++k) {
    BoardCell& cell = Board[std::size_t(k)];
    if (!cell.Dirty) {
      if (cell.Item < 1) {
        if (cell.Flashing) Flash_Step(k, cell);
      } else {
        Item_Step(k, cell);
      }
    } else if (cell.DropTarget) {
      Draw_Cell_Picture(k, cell.Content + kPreviewCellOffset);
    } else if (!cell.Removing) {
      Draw_Plain_Content(k, cell);
    } else {
      Removal_Step(k, cell);
    }
    if (cell.Dirty) Draw_Lock_Mark(k);
  }
}
