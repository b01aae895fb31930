// A clean game model for the rules of play: a map of plain hexes placed on
// the screen, hints off, the effects the rules ask for heard by the test,
// texts measured with no font loaded.
#pragma once

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/popups.h"
#include "game/rule_sounds.h"
#include "game/tick_state.h"
#include "gfx/fonts.h"
#include "support/game_fixture.h"

// The effects asked for, as (sample, volume), oldest first.
inline std::vector<std::pair<int, int>>& Heard_Sounds() {
  static std::vector<std::pair<int, int>> heard;
  return heard;
}

class RulesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Game_Model(false);
    Tick = {};
    RuleSounds.Player = [] {
      for (const SoundRequest& r : Take_Sound_Requests()) Heard_Sounds().emplace_back(r.Sample, r.Volume);
    };
    Heard_Sounds().clear();
    PopupTexts = {};
    for (auto& widths : Fonts.FontWidths) widths.fill(0);
    Fill_Board(kEmptyHex);
  }
  void TearDown() override { RuleSounds = {}; }

  static void Put(int k, std::int32_t content, std::int32_t knights = 0) {
    Board[k].Content = content;
    Board[k].Base = Is_Crystal(content) ? kEmptyHex : content;
    Board[k].Knights = knights;
  }
  // Crystals laid as a piece would lay them: fresh and to be redrawn.
  static void Lay(std::initializer_list<std::pair<int, std::int32_t>> crystals) {
    for (auto [k, colour] : crystals) {
      Board[k].Content = colour;
      Board[k].Fresh = true;
      Board[k].Dirty = true;
    }
  }
  static int Active_Moves() {
    int n = 0;
    for (int s = 1; s <= kKnightMoveSlots; ++s) n += KnightMoves[s].Active ? 1 : 0;
    return n;
  }
  static bool Heard(int sample) {
    for (auto [s, v] : Heard_Sounds())
      if (s == sample) return true;
    return false;
  }
};
