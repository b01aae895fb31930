// The sound effects by name. An effect is sample k of the sample table (the
// embedded resource "sample<101 + k>"); the rules, the game loop, the screens
// and the dialogs all name it by the constant here and nowhere else.
#pragma once

#include <array>

constexpr int kNoSound = -1;  // an event that plays nothing

// Items (item classes 1..8 are treasures, 9 and 10 penalties, 11 the shield).
constexpr int kSoundPenaltyTaken = 0;      // a knight collects a poison bottle or a cursed amulet
constexpr int kSoundPenaltyGone = 1;       // a poison bottle or cursed amulet leaves the map
constexpr int kSoundPoisonPlaced = 2;
constexpr int kSoundAmuletPlaced = 3;
constexpr int kSoundTreasure1Taken = 4;    // a knight collects a treasure of class 1
constexpr int kSoundTreasure2Taken = 5;    // class 2
constexpr int kSoundTreasure3Taken = 6;    // class 3
constexpr int kSoundTreasure4Taken = 7;    // class 4 or 5
constexpr int kSoundTreasure6Taken = 8;    // class 6
constexpr int kSoundTreasure7Taken = 9;    // class 7 or 8
constexpr int kSoundTreasureGone = 12;
constexpr int kSoundShieldGone = 13;
constexpr int kSoundTreasurePlaced = 14;   // a treasure of class 2, 3 or 4
constexpr int kSoundTreasure1Placed = 15;  // a treasure of class 1
constexpr int kSoundTreasure5Placed = 16;  // a treasure of class 5 to 8; also the sound-volume preview
constexpr int kSoundShieldTaken = 19;
constexpr int kSoundShieldPlaced = 20;

// Pieces and the Cauldron.
constexpr int kSoundPiecePicked1 = 10;     // a piece taken from a well: one of two
constexpr int kSoundPiecePicked2 = 11;
constexpr int kSoundPieceLaid1 = 26;       // a piece laid on the map: one of four
constexpr int kSoundPieceLaid2 = 27;
constexpr int kSoundPieceLaid3 = 28;
constexpr int kSoundPieceLaid4 = 29;
constexpr int kSoundRotate = 33;           // the carried piece turns
constexpr int kSoundCrystalBall = 34;      // a crystal ball taken from a well; a step of the appearing map
constexpr int kSoundCauldronBoils = 43;    // looped while the Cauldron boils
constexpr int kSoundCauldronDrop = 44;     // a piece dropped into the Cauldron

// Crystals, bridges and knights.
constexpr int kSoundCrystals = 31;         // crystals vanish or start to flash; a crystal ball shows up
constexpr int kSoundKnightsMarch = 23;     // knights cross a bridge; a knight event; the Hall of Fame list
constexpr int kSoundKnightSaved = 17;      // a knight reaches a white castle

// The level's course.
constexpr int kSoundMapAppears = 22;       // the map starts to appear when a level is entered
constexpr int kSoundLastSeconds = 24;      // Arcade mode: each of the last 20 seconds
constexpr int kSoundTimeUp = 35;           // Arcade mode
constexpr int kSoundPointsLost = 36;       // negative points being counted
constexpr int kSoundPointsCounted1 = 38;   // positive points being counted: one of three
constexpr int kSoundPointsCounted2 = 39;
constexpr int kSoundPointsCounted3 = 40;

// Buttons, dialogs and their controls.
constexpr int kSoundButtonPress = 18;      // a screen, dialog or help-bubble button
constexpr int kSoundAlert = 32;            // a question or message dialog opens
constexpr int kSoundCheckBox = 41;
constexpr int kSoundTyping = 42;           // a character typed, deleted or pasted

// Loaded with the others and never played.
constexpr int kSoundSpare1 = 21;
constexpr int kSoundSpare2 = 30;

// The table runs from 0 to kLastSound; these numbers have no sample.
constexpr int kLastSound = 44;
constexpr std::array<int, 2> kSoundGaps = {25, 37};
