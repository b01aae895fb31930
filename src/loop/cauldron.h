// The Crystal Cauldron: an unwanted piece can be dropped into it for 50
// points (500 when the piece fitted nowhere on the map, which also sets
// crystals flashing to make room). Its picture wakes, boils and splashes.
#pragma once

#include <functional>

struct CauldronState {
  int CauldronFrame = 0;        // 0..9, the picture shown (sheet cell frame + 1)
  bool CauldronActive = false;  // boiling
  bool NoRoom = false;          // the piece in hand fits nowhere on the map
  int DropPopupSlot = 0;        // the pop-up of the last drop's cost (0 none yet)
};
extern CauldronState Cauldron;

enum class CauldronCase { Hover, Calming, NoRoom };

// The next picture from `from` in the given case; `random` gives a fresh
// number in [0, 1) for every test.
int Next_Cauldron_Frame(int from, CauldronCase which, bool carrying, const std::function<double()>& random);

// The point the Cauldron's hints (a drop, no room on the map) show.
constexpr int kCauldronHintX = 500, kCauldronHintY = 530;

// Zones: hovering (500 < y) is 7 pixels taller than dropping (507 < y).
bool Over_Cauldron(int x, int y);
bool In_Cauldron_Drop_Zone(int x, int y);

// The drop of the piece in hand (the caller has checked the click and the zone).
void Drop_Into_Cauldron();
// From a drop until its pop-up has gone (a little over a second), the drop's
// cost is on show: the "-50" rises, the score counts down and the Cauldron
// splashes. A help bubble would stop all of that where it stands, so none
// comes up meanwhile.
bool Drop_Cost_Showing();
// The Cauldron's picture for this frame; returns whether the piece in hand
// is over it.
bool Animate_Cauldron();
// Whether the Cauldron's boiling sound still plays (after a focus loss the
// run ended without stopping it). Read when the tick is entered, into
// LoopRun.CauldronSounding, which a replay records.
bool Cauldron_Loop_Sounding();
// When the tick is entered with a piece in hand while the boiling sound still
// plays (LoopRun.CauldronSounding), the Cauldron goes on boiling or waits
// with no room.
void Resume_Cauldron();
