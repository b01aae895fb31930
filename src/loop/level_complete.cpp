/*
 * Plays the closing animation of a won level. Each frame erases one randomly chosen marked cell,
 * starts a sparkle on it and ages the others, and blends the well-done picture over a saved strip
 * of the Stage. Sequence holds the caller's marks, the count still to erase, the strip under the
 * picture and the fade. Frame puts the strip back, erases, ages and starts sparkles, saves the
 * strip again, then draws the picture and the sparkles on top and paces itself to 25 ms. The loop
 * below runs frames until no mark and no sparkle is left. When waits are skipped and no
 * deactivation is pending, it runs a single frame.
 */
#include "loop/level_complete.h"

#include <algorithm>

#include "core/app_state.h"
#include "gfx/resources.h"
#include "common/conventions.h"
#include "game/run_tables.h"
#include "game/single_random.h"
#include "gfx/effects.h"
#include "gfx/stage.h"
#include "core/timing.h"
#include "loop/cell_sprites.h"
#include "loop/dirty_rects.h"
#include "loop/loop_host.h"
#include "loop/map_drawing.h"
#include "loop/sparkles.h"
#include "platform/display.h"

namespace {
constexpr int kPictureX = 192, kPictureY = 236, kPictureWidth = 283, kPictureHeight = 48;
// kFrameMs is the frame length waited for. When the last frame's own work took kBusyFrameMs or
// more, no new sparkle starts.
constexpr int kFrameMs = 25, kBusyFrameMs = 40;
// Traced through Fade::Step: opacity reaches 255 on step 32 and starts falling on step 72 (held
// 41). It drops to -3 on step 114.
constexpr int kFadeIn = 8, kFadeOut = 6, kFadeHold = 40;

float Random() { return Rnd_Single_Decor(); }
float Either_Sign(float v) { return Random() > 0.5f ? -v : v; }

// The fading picture: its opacity rises to 255, holds, then falls to 0.
struct Fade {
  int opacity = 0;
  int held = 0;
  // over is set only by Show_Picture, once the opacity has reached 0 or below.
  bool falling = false, over = false;

  void Step() {
    if (!falling) {
      opacity = std::min(opacity + kFadeIn, 255);
      if (opacity == 255 && ++held > kFadeHold) falling = true;
    }
    if (falling) opacity -= kFadeOut;
  }
};

struct Sequence {
  // The caller's array, written through: true means the cell is still to be erased.
  std::array<bool, kCellCount + 1>& marks;
  // Must equal the number of marks. Choose_Cell keeps drawing until it finds a mark whenever this
  // is above zero.
  int left = 0;
  std::array<bool, kSparkleSlots + 1> growing{};  // direction of each slot's big sparkle
  // The map under the picture without the picture. It is saved again each frame after the cell is
  // erased, so the next blend starts from the current map.
  Surface background{kPictureWidth, kPictureHeight};
  Fade fade;
  double last_work_ms = 0;

  int Choose_Cell() {
    if (left == 0) return 0;
    int k = int(Random() * float(kCellCount)) + 1;
    while (!marks[std::size_t(k)]) k = int(Random() * float(kCellCount)) + 1;
    return k;
  }

  void Age_Sparkles() {
    for (int i = 1; i <= kSparkleSlots; ++i) {
      Sparkle& s = Sparkles[std::size_t(i)];
      if (!s.Active) continue;
      if (--s.Life <= 0) {
        s.Active = false;
        continue;
      }
      int old_size = Sparkle_Size(s.SizeStep);
      double r = Random();
      // A small sparkle moves up one step at even odds, wrapping from the last small step back to
      // 1.
      if (s.SizeStep <= kSmallSparkleSteps) {
        if (r > 0.5) s.SizeStep = s.SizeStep == kSmallSparkleSteps ? 1 : s.SizeStep + 1;
      } else {
        s.SizeStep = Next_Big_Sequence_Step(s.SizeStep, growing[std::size_t(i)], r);
      }
      int new_size = Sparkle_Size(s.SizeStep);
      // Centred in a 26 x 26 box while it changes size.
      s.X = s.X - float(kSparkleBox - old_size) / 2 + s.DX + float(kSparkleBox - new_size) / 2;
      s.Y = s.Y - float(kSparkleBox - old_size) / 2 + s.DY + float(kSparkleBox - new_size) / 2;
    }
  }

  void Start_Sparkle(int k) {
    int slot = 0;
    // The first free slot is used. When every slot is busy, no sparkle starts.
    for (int i = 1; i <= kSparkleSlots && slot == 0; ++i)
      if (!Sparkles[std::size_t(i)].Active) slot = i;
    if (slot == 0) return;
    Sparkle& s = Sparkles[std::size_t(slot)];
    s = Sparkle{};
    s.Active = true;
    // One in ten is big. The slot's growing flag is kept from its last user; from 6 when
    // shrinking, the turn at the low end sends it to 7.
    s.SizeStep = Random() <= 0.9f ? 1 : 6;
    float centre = float(kSparkleBox - Sparkle_Size(s.SizeStep)) / 2;
    const BoardCell& cell = Board[std::size_t(k)];
    s.X = float(cell.X) + float(Int(Random() * 40.0)) + centre;
    s.Y = float(cell.Y) + float(Int(Random() * 34.0)) + centre;
    if (s.SizeStep == 1) {
      // Small sparkles live 30..60 frames and move faster than big ones, which live 50..65 frames.
      s.Life = std::int32_t(Round(Random() * 30.0 + 30));
      s.DX = Random() * 3 + 1;
      s.DY = Random() * 2.25f + 0.75f;
    } else {
      s.Life = std::int32_t(Round(Random() * 15.0 + 50));
      s.DX = Random() + 0.25f;
      s.DY = Random() * 0.75f + 0.1875f;
    }
    s.DX = Either_Sign(s.DX);
    s.DY = Either_Sign(s.DY);
  }

  // The picture blended over what lies under it, at the fade's opacity.
  void Show_Picture() {
    if (fade.over) return;
    fade.Step();
    if (fade.opacity <= 0) {
      fade.over = true;
      Blit(Stage.Picture(), kPictureX, kPictureY, background);
      Add_Dirty_Rect(kPictureX, kPictureY, kPictureWidth, kPictureHeight);
      return;
    }
    cDIBSection picture, under;
    // If a buffer cannot be made, this frame shows no picture.
    if (!picture.Create(kPictureWidth, kPictureHeight) || !under.Create(kPictureWidth, kPictureHeight)) return;
    picture.LoadPictureBlt(Resources.WellDone.Picture(), 0, 0);
    under.LoadPictureBlt(background, 0, 0);
    Blend_Keyed(picture, under, fade.opacity, true);
    under.PaintPicture(Stage.Picture(), kPictureX, kPictureY);
    Add_Dirty_Rect(kPictureX, kPictureY, kPictureWidth, kPictureHeight);
  }

  void Frame() {
    double start = Now_Ms();
    int k = Choose_Cell();
    // Everything drawn last frame is put back first, so the cell is erased on a clean map.
    Erase_Sparkles();
    Blit(Stage.Picture(), kPictureX, kPictureY, background);
    if (k) Erase_Cell(k);
    Age_Sparkles();
    if (k && last_work_ms < kBusyFrameMs) Start_Sparkle(k);
    Blit(background, 0, 0, Stage.Picture(), kPictureX, kPictureY, kPictureWidth, kPictureHeight);
    Show_Picture();
    Draw_Sparkles();
    if (Loop_Host.Window) {
      Flush_Dirty_Rects(Loop_Host.Window->Front(), Stage.Picture());
      // The erased cell is copied to the window on its own, after the dirty rectangles. Without a
      // window the rectangles are dropped so they do not pile up.
      if (k) Copy_Cell_To_Window(k, Loop_Host.Window->Front());
      Present_Window();
    } else {
      Clear_Dirty_Rects();
    }
    if (k) {
      marks[std::size_t(k)] = false;
      --left;
    }
    // Measured before the wait, so it reflects only this frame's work.
    last_work_ms = Now_Ms() - start;
    if (!Flags.DeactivationPending)
      while (Now_Ms() - start < kFrameMs && !Timing.SkipWaits) Wait(kFrameMs - (Now_Ms() - start), true);
  }
};

bool Any_Marked(const std::array<bool, kCellCount + 1>& marks, int& count) {
  count = 0;
  for (int k = 1; k <= kCellCount; ++k)
    if (marks[std::size_t(k)]) ++count;
  return count > 0;
}
}  // namespace

// Example with big steps 6..9: from 9 while growing with r = 0.9, the step becomes 10, so 8 is
// returned and the direction turns.
int Next_Big_Sequence_Step(int step, bool& growing, double r) {
  if (r <= 0.8) return step;
  step += growing ? 1 : -1;
  if (step > kSparkleSteps) {
    growing = false;
    return kSparkleSteps - 1;
  }
  if (step <= kSmallSparkleSteps) {
    growing = true;
    return kSmallSparkleSteps + 2;
  }
  return step;
}

void Level_Complete_Sequence(std::array<bool, kCellCount + 1>& marks) {
  Build_Sparkle_Pictures();
  Sequence sequence{marks};
  Any_Marked(marks, sequence.left);
  // The first save of the strip, before any frame draws over it.
  Blit(sequence.background, 0, 0, Stage.Picture(), kPictureX, kPictureY, kPictureWidth, kPictureHeight);
  Clear_Dirty_Rects();
  KnightMoves = {};
  // The first Erase_Sparkles must not restore places left by an earlier run.
  Forget_Drawn_Sparkles();
  do {
    sequence.Frame();
  } while ((Flags.DeactivationPending || !Timing.SkipWaits) && (sequence.left > 0 || Any_Sparkle()));
  Erase_Sparkles();
  Release_Sparkle_Pictures();
  // The caller's marks are all false afterwards.
  marks = {};
}
