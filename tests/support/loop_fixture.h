// Test fixture for the game loop: a clean game model with the shipped data,
// a headless window and clock, an empty 800 x 600 Stage, and the loop's own
// state back to its start.
#pragma once

#include "core/app_state.h"
#include "gfx/stage.h"
#include "core/timing.h"
#include "loop/cauldron.h"
#include "loop/dirty_rects.h"
#include "loop/hand.h"
#include "loop/loop_host.h"
#include "loop/loop_state.h"
#include "core/clock.h"
#include "platform/null_display.h"
#include "support/game_fixture.h"

class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Game_Model();
    Reset_App_State();
    Options.ShowHints = false;
    Options.SoundOn = false;
    Loop_Host = {};
    Loop_Host.Window = &display;
    Init_Clock(clock);
    Timing.SkipWaits = false;
    Timing.WaitDepth = 0;
    Stage.CreateAtSize(800, 600);
    GameInput = {};
    Reset_Loop_Run();
    Cauldron = {};
    Clear_Dirty_Rects();
    Hand.CarriedShape = Hand.CarriedRotation = Hand.CarriedCount = 0;
    Hand.DropValid = false;
  }
  void TearDown() override { Loop_Host = {}; }

  NullDisplay display;
  VirtualClock clock;
};
