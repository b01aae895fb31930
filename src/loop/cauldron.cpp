/*
 * Runs the Cauldron once per frame, handles a piece dropped into it, and restarts it when the tick
 * is re-entered. Animate_Cauldron advances the picture only on even frames, choosing the next one
 * through Next_Cauldron_Frame by case (hover, calming, no room), then draws it onto the Stage and
 * marks the area dirty. Drop_Into_Cauldron charges 50 or 500 points by the NoRoom flag, opens a
 * pop-up whose slot Drop_Cost_Showing watches, and sets the splash frame so the calming cycle
 * follows. State is shared through Cauldron, Game and GameInput.
 */
#include "loop/cauldron.h"

#include "core/app_state.h"
#include "gfx/resources.h"
#include "gfx/drawing_switch.h"
#include "audio/sample_table.h"
#include "game/rule_sounds.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/generator.h"
#include "game/hint_requests.h"
#include "game/hints.h"
#include "game/popups.h"
#include "game/run_tables.h"
#include "game/single_random.h"
#include "gfx/stage.h"
#include "loop/dirty_rects.h"
#include "loop/hand.h"
#include "loop/loop_state.h"
#include "loop/piece_handling.h"

CauldronState Cauldron;

namespace {
constexpr int kCauldronX = 459, kCauldronY = 482, kCauldronWidth = 113, kCauldronHeight = 42;
// A drop sets frame 8; Calming that reaches 9 ends the boil in Animate_Cauldron.
constexpr int kSplashFrame = 8, kCalmFrame = 9;
constexpr int kDropHint = 7;
constexpr int kRoomFuse = 80;  // frames before a crystal flashed by a 500-point drop vanishes

// For example Either(0.7, 0.5, 4, 5) gives 4, and Either(0.5, 0.5, 4, 5) gives 5.
int Either(double r, double above, int yes, int no) { return r > above ? yes : no; }

void Draw_Cauldron() {
  if (!Drawing.on) return;
  // Sheet cells are numbered from 1, so frame 0 is cell 1.
  Resources.CauldronSheet.DirectBltSprite(Stage.Picture(), kCauldronX, kCauldronY, Cauldron.CauldronFrame + 1);
  Add_Dirty_Rect(kCauldronX, kCauldronY, kCauldronWidth, kCauldronHeight);
}

// A 500-point drop makes room: crystals on plain hexes, untouched and not
// waiting to be redrawn, start a short flash, older ones more readily.
void Flash_To_Make_Room() {
  for (int k = 1; k <= kCellCount; ++k) {
    BoardCell& cell = Board[std::size_t(k)];
    if (!Is_Crystal(cell.Content) || cell.Base != kEmptyHex || cell.Removing || cell.Item != 0 ||
        cell.FadeTimer != 0 || cell.Dirty)
      continue;
    // Both numbers are drawn for every eligible cell, whatever the outcome. Age 150 with r1 0.3
    // flashes; age 50 flashes only when r2 exceeds 0.5.
    double r1 = Rnd_Single(), r2 = Rnd_Single();
    if ((cell.Age > 100 && r1 > 0.25) || r2 > 0.5) {
      Request_Sound(kSoundCrystals, 80);
      ++Game.FlashingCount;
      cell.Flashing = true;
      cell.Base = kEmptyHex;
      cell.Age = 0;
      // Flash_Step counts this down: slow flash from 80 to 21, fast blink below, and the crystal
      // vanishes at 0.
      cell.FadeTimer = kRoomFuse;
    }
  }
}
}  // namespace

// Hover and NoRoom take the same paths; only Calming sends frames 0 and 1 to 9, 2 back to 1, and
// sometimes 3 back to 2. From 6 the picture leaves the 6-7-8 cycle for 5 only when the first
// number is at most 0.6 and the second is above 0.8.
int Next_Cauldron_Frame(int from, CauldronCase which, bool carrying, const std::function<double()>& random) {
  switch (from) {
    case 0: return which == CauldronCase::Calming ? kCalmFrame : 1;
    case 1: return which == CauldronCase::Calming ? kCalmFrame : 2;
    case 2: return which == CauldronCase::Calming ? 1 : 3;
    case 3: {
      int next = Either(random(), 0.5, 4, 5);
      if (which == CauldronCase::Calming) {
        // Both tests draw their number.
        double r_carrying = random(), r_empty = random();
        // Carrying with r_carrying 0.3, or empty-handed with r_empty 0.95, returns 2.
        if ((carrying && r_carrying > 0.2) || (!carrying && r_empty > 0.9)) next = 2;
      }
      return next;
    }
    case 4: return Either(random(), 0.5, 3, 5);
    case 5: return Either(random(), 0.5, 3, 4);
    case 6:
      if (random() > 0.6) return 8;
      return Either(random(), 0.8, 5, 7);
    case 7: return Either(random(), 0.6, 6, 8);
    case 8: return Either(random(), 0.6, 6, 7);
    // Frame 9 counts as 0: Calming at 9 stays at 9, Hover at 9 goes to 1.
    default:
      // Any other picture starts the Cauldron afresh.
      return Next_Cauldron_Frame(0, which, carrying, random);
  }
}

// Bounds are strict, so x runs 456..575 and y 501..564.
bool Over_Cauldron(int x, int y) { return 455 < x && x < 576 && 500 < y && y < 565; }
bool In_Cauldron_Drop_Zone(int x, int y) { return 455 < x && x < 576 && 507 < y && y < 565; }

void Drop_Into_Cauldron() {
  Request_Sound(kSoundCauldronDrop);
  bool no_room = Cauldron.NoRoom;
  // NoRoom is read before it is cleared below, so both the cost and the flashing use the state
  // from before the drop.
  int points = no_room ? 500 : 50;
  Game.PendingPoints -= points;
  if (!no_room) Raise_Hint(kDropHint, Hints[kDropHint].Delay, kCauldronHintX, kCauldronHintY);
  Cauldron.DropPopupSlot = Open_Cauldron_Popup(points);
  Game.Carrying = false;
  Clear_Drop_Targets();
  if (no_room) Flash_To_Make_Room();
  Cauldron.NoRoom = false;
  Cauldron.CauldronFrame = kSplashFrame;
  Cauldron.CauldronActive = true;
  // Clearing LeftClick means later reads of it this frame see no click.
  GameInput.LeftClick = false;
  ++Game.CauldronDrops;
}

bool Drop_Cost_Showing() {
  const int slot = Cauldron.DropPopupSlot;
  // The Cauldron's pop-ups are the only ones that belong to no cell.
  return slot >= 1 && slot <= kPopupSlots && ScorePopups[std::size_t(slot)].Active &&
         ScorePopups[std::size_t(slot)].Cell == 0;
}

bool Animate_Cauldron() {
  bool hovering = Game.Carrying && Over_Cauldron(GameInput.MouseX, GameInput.MouseY);
  // Odd FrameInSecond values leave the picture as it is, halving the animation rate, but still
  // report hovering.
  if (LoopRun.FrameInSecond % 2 != 0) return hovering;
  auto random = [] { return double(Rnd_Single()); };
  if (hovering) {
    Cauldron.CauldronFrame = Next_Cauldron_Frame(Cauldron.CauldronFrame, CauldronCase::Hover, Game.Carrying, random);
    Draw_Cauldron();
    Cauldron.CauldronActive = true;
    Start_Cauldron_Loop();
  } else if (Cauldron.CauldronActive) {
    Cauldron.CauldronFrame = Next_Cauldron_Frame(Cauldron.CauldronFrame, CauldronCase::Calming, Game.Carrying, random);
    Draw_Cauldron();
    // Calming ends only at frame 9; the boiling sound keeps playing while NoRoom is set.
    if (Cauldron.CauldronFrame == kCalmFrame) {
      Cauldron.CauldronActive = false;
      Cauldron.CauldronFrame = 0;
      if (!Cauldron.NoRoom) Stop_Cauldron_Loop();
    }
  } else if (Cauldron.NoRoom) {
    Cauldron.CauldronFrame = Next_Cauldron_Frame(Cauldron.CauldronFrame, CauldronCase::NoRoom, Game.Carrying, random);
    Draw_Cauldron();
  }
  return hovering;
}

bool Cauldron_Loop_Sounding() { return Options.SoundOn && Is_Sound_Playing(SampleTable.LoopChannel); }

void Resume_Cauldron() {
  if (!LoopRun.CauldronSounding || !Game.Carrying) return;
  // A piece that fits resumes mid-boil at frame 5; one that does not leaves the Cauldron waiting
  // with NoRoom.
  if (Piece_Fits_Map(Carried_Piece_Record())) {
    Cauldron.CauldronFrame = 5;
    Cauldron.CauldronActive = true;
  } else {
    Cauldron.NoRoom = true;
  }
}
