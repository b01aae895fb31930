// The progress map's animation: the blinking marker of the level to play,
// the sparkles flying out of it, the three glittering decorations, the
// fading picture of the lives left after a lost level, the chase of all 36
// markers after a completed game, and the return of the menu tune.
#pragma once

#include <array>
#include <cstdint>

#include "gfx/pictures.h"

constexpr int kProgressSparkles = 20;       // slots 1..20 of the sparkle table
constexpr int kProgressFrameMs = 40;        // 25 frames a second
constexpr int kProgressCycle = 40;          // ProgressFrame runs 1..40
constexpr int kLivesFadeHoldFrames = 30;
constexpr int kLivesFadeTop = 40;           // opacity reached while building up
constexpr int kLivesX = 350, kLivesY = 225; // the lives picture on the screen
constexpr int kLivesWidth = 100, kLivesHeight = 149;

struct ProgressAnimationState {
  std::int32_t ProgressFrame = 0;  // 0 when composed, then 1..40 cyclically
  // The screen as composed before its prompt and buttons: marker areas are
  // restored from it.
  cBitmap ProgressBackdrop;
  bool LivesFadeActive = false;
  std::int32_t LivesFadeAlpha = 0;
  std::int32_t LivesFadeHold = 0;
  cDIBSection LivesPicture;     // the cell for the lives left
  cDIBSection LivesBlend;       // the working copy that is blended and shown
  cDIBSection LivesBackground;  // the untouched screen area under it
  std::array<std::int32_t, 3> DecorationSteps{};
  bool ProgressSparklesStarted = false;
  std::int32_t LastFrameMs = 0;  // work time of the last frame (sparkles are shed when late)
};
extern ProgressAnimationState ProgressAnim;

// The animation state of a freshly composed screen (taken after the curtain):
// frame 0, the decorations' counters, no sparkles, and the lives fade when
// the level is to be retried.
void Reset_Progress_Animation();

// One frame of the animation without its pacing.
void Progress_Frame();
// The menu tune comes back once the jingle of the level's end is over.
void Progress_Music();
