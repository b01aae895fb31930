#include "loop/knight_drawing.h"

#include <array>

#include "gfx/resources.h"
#include "common/conventions.h"
#include "game/run_tables.h"
#include "gfx/drawing_switch.h"
#include "gfx/stage.h"
#include "loop/cell_sprites.h"
#include "loop/dirty_rects.h"

namespace {
constexpr int kFigureWidth = 40, kFigureHeight = 34;

bool Is_Walking_Figure(std::int32_t kind) { return kind >= kWalkingKnightCell && kind <= kWalkingKnightCell + 2; }

// Where each slot's figure was drawn last.
struct DrawnFigure {
  bool drawn = false;
  int x = 0, y = 0;
};
std::array<DrawnFigure, kKnightMoveSlots + 1> g_drawn;
}  // namespace

void Erase_Knight_Moves() {
  if (!Drawing.on) return;
  // Last drawn, first put back: where pictures overlap, each background
  // holds the pictures drawn before it.
  for (int s = kKnightMoveSlots; s >= 1; --s) {
    DrawnFigure& d = g_drawn[std::size_t(s)];
    if (!d.drawn) continue;
    d.drawn = false;
    Blit(Stage.Picture(), d.x, d.y, Resources.KnightBackgrounds[std::size_t(s)].Picture(), 0, 0, kFigureWidth,
         kFigureHeight);
    Add_Dirty_Rect(d.x, d.y, kFigureWidth, kFigureHeight);
  }
}

void Draw_Knight_Moves() {
  for (int s = 1; s <= kKnightMoveSlots; ++s) {
    KnightMove& m = KnightMoves[std::size_t(s)];
    if (!m.Active || m.Kind == kCollapseMove) continue;
    // Drawn once, a figure has left its castle; the rules count it as
    // departed whether or not it is drawn.
    m.Departed = true;
    if (!Drawing.on) continue;
    int x = int(Round(double(m.PosX))), y = int(Round(double(m.PosY)));
    Blit(Resources.KnightBackgrounds[std::size_t(s)].Picture(), 0, 0, Stage.Picture(), x, y, kFigureWidth,
         kFigureHeight);
    g_drawn[std::size_t(s)] = {true, x, y};
    // A kind that is no walking figure is not drawn.
    if (Is_Walking_Figure(m.Kind)) Resources.CellsBig.TransparentDraw(Stage.Picture(), x, y, m.Kind, false);
    Add_Dirty_Rect(x, y, kFigureWidth, kFigureHeight);
  }
}

void Forget_Drawn_Knights() { g_drawn = {}; }

bool Any_Knight_Move() {
  for (int s = 1; s <= kKnightMoveSlots; ++s)
    if (KnightMoves[std::size_t(s)].Active) return true;
  return false;
}
