/*
 * Draws each well's piece on the Stage from the small cells sheet and decides which screen boxes
 * count as a piece or its crystal ball. Highlight_Wells redraws a piece in the highlighted look
 * when the mouse enters its box and in the normal look when the mouse leaves. Animate_Wells counts
 * each well's AppearStep down on even frames, drawing the background, then either the crystal ball
 * picture or the piece in the matching fade style, then the stock number. Both return at once
 * unless Free_To_Act holds, and every redraw marks the well's area dirty.
 */
#include "loop/well_display.h"

#include <algorithm>

#include "gfx/resources.h"
#include "gfx/drawing_switch.h"
#include "game/rule_sounds.h"
#include "game/game_state.h"
#include "game/hint_requests.h"
#include "game/shapes.h"
#include "game/wells.h"
#include "gfx/stage.h"
#include "loop/dirty_rects.h"
#include "loop/loop_state.h"
#include "loop/panel.h"
#include "loop/piece_handling.h"

namespace {
constexpr int kBallLeft = 676, kBallTopOffset = 53;
constexpr int kBallHint = 16;

// Rotation is added to the base shape number to pick the turned shape's record; the result is null
// for a bad well number, an empty well or a shape number out of range.
const WellShape* Shape_In_Well(int well) {
  if (!Is_Well(well)) return nullptr;
  const WellPiece& p = Wells[std::size_t(well)];
  int shape = p.Shape + p.Rotation;
  if (p.Shape < 1 || !Is_Shape(shape)) return nullptr;
  return &WellShapes[std::size_t(shape)];
}

// The single crystal well never shows a ball, even when its piece is hidden.
bool Shows_Ball(int well) { return well != kSingleCrystalWell && Wells[std::size_t(well)].Hidden; }

void Draw_Crystal_Ball(int well, int picture) {
  if (!Drawing.on) return;
  // Each well sits 122 pixels below the one before; well 1's ball has its top at 69.
  Resources.CrystalBalls.TransparentDraw(Stage.Picture(), kBallLeft, 122 * well - kBallTopOffset, picture, false);
}
}  // namespace

void Draw_Well_Piece(int well, int style) {
  const WellShape* shape = Shape_In_Well(well);
  if (!shape) return;
  WellPiece& p = Wells[std::size_t(well)];
  // Set before the drawing switch is checked, so the hover state stays right even when nothing is
  // drawn.
  p.Highlighted = style == kHighlightedStyle;
  if (!Drawing.on) return;
  int count = std::clamp(shape->CrystalCount, 0, kMaxCrystals);
  for (int i = 1; i <= count; ++i) {
    std::int32_t colour = p.Colour[std::size_t(i)];
    if (colour < 1 || colour > 7) continue;
    Resources.CellsSmall.TransparentDraw(Stage.Picture(), p.X + shape->CrystalX[std::size_t(i)],
                                         p.Y + shape->CrystalY[std::size_t(i)], 7 * style + colour, false);
  }
}

bool In_Piece_Box(int well, int x, int y) {
  const WellShape* shape = Shape_In_Well(well);
  if (!shape) return false;
  const WellPiece& p = Wells[std::size_t(well)];
  // The bounds are strict, so a point on the picture's edge is outside.
  return p.X < x && x < p.X + shape->Width && p.Y < y && y < p.Y + shape->Height;
}

bool In_Crystal_Ball_Box(int well, int x, int y) {
  // For well 1 this covers y from 75 to 145.
  return 680 <= x && x <= 750 && 122 * well - 48 < y && y < 122 * well + 24;
}

void Highlight_Wells() {
  if (Game.Carrying || !Free_To_Act()) return;
  for (int w = 1; w <= kWellCount; ++w) {
    const WellPiece& p = Wells[std::size_t(w)];
    if (p.Shape < 1 || Shows_Ball(w)) continue;
    bool inside = In_Piece_Box(w, GameInput.MouseX, GameInput.MouseY);
    if (inside && !p.Highlighted) {
      Add_Dirty_Rect(Well_Area(w));
      Draw_Well_Piece(w, kHighlightedStyle);
      // Hovering cancels a running appear animation, so that it cannot draw over the highlight.
      Wells[std::size_t(w)].AppearStep = 0;
    } else if (!inside && p.Highlighted) {
      Add_Dirty_Rect(Well_Area(w));
      Draw_Well_Piece(w, 0);
    }
  }
}

void Animate_Wells() {
  if (!Free_To_Act() || LoopRun.FrameInSecond % 2 != 0) return;
  for (int w = 1; w <= kWellCount; ++w) {
    WellPiece& p = Wells[std::size_t(w)];
    if (p.AppearStep < 1) continue;
    --p.AppearStep;
    // Steps above 7 only count down without drawing, which delays the animation; a well with no
    // stock is not redrawn.
    if (WellStock[std::size_t(w)] < 1 || p.AppearStep > 7) continue;
    bool ball = Shows_Ball(w);
    // The crystals sound plays once, on the first drawn step of a ball.
    if (p.AppearStep == 7 && ball) Request_Sound(kSoundCrystals);
    Draw_Well_Background(w);
    if (ball) {
      // AppearStep 7 shows ball picture 8 and the last step, 0, shows picture 1.
      Draw_Crystal_Ball(w, p.AppearStep + 1);
      Raise_Hint(kBallHint, 14, kBallHintX, Ball_Hint_Y(w));
    } else {
      // The style follows AppearStep, so the last step, 0, leaves the piece in its normal look.
      Draw_Well_Piece(w, p.AppearStep);
    }
    Draw_Stock_Number(w);
    Add_Dirty_Rect(Well_Area(w));
  }
}
