// The progress map's animation, run by Show_Progress until a wait is cut short.
#include "screens/progress_animation.h"

#include <cmath>

#include "audio/music.h"
#include "common/conventions.h"
#include "core/app_state.h"
#include "core/timing.h"
#include "game/game_state.h"
#include "game/items.h"
#include "game/levels.h"
#include "game/run_tables.h"
#include "gfx/effects.h"
#include "gfx/resources.h"
#include "gfx/stage.h"
#include "loop/dirty_rects.h"
#include "loop/sparkles.h"
#include "screens/form_window.h"
#include "screens/progress_markers.h"
#include "screens/progress_screen.h"

ProgressAnimationState ProgressAnim;

namespace {
constexpr int kSparkleBoxSize = 16;  // a progress sparkle pulses centred in a 16 x 16 box
constexpr int kShedPerFrame = 2;     // a late frame sheds at most two sparkles

struct Decoration {
  int x, y;
  double chance;   // a pause ends when R exceeds this (0: never pauses)
  int first_cell;  // added to the glitter frame
};
constexpr std::array<Decoration, 3> kDecorations = {{{413, 169, 0, 0}, {548, 332, 0.988, 7}, {316, 384, 0.993, 14}}};

Surface* Window() { return Form ? &Form->Window() : nullptr; }

// Copies an area of the Stage to the window at once.
void Show_Area(const Rect& area) {
  if (Surface* window = Window()) Blit(*window, area.x, area.y, Stage.Picture(), area.x, area.y, area.w, area.h);
}

int Rounded(double v) { return int(Round(v)); }

// The marker whose level is to be played, retried or was just failed.
int Current_Marker() { return Game.Level >= 1 ? Game.Level - 1 : 0; }

// Every 40 frames the markers light up one after the other along the path
// and then vanish together.
void Chase_Frame() {
  int frame = ProgressAnim.ProgressFrame;
  if (frame <= kMarkerCount) {
    Draw_Marker(Stage.Picture(), frame - 1);
    Show_Area(Marker_Rect(frame - 1));
  } else if (frame == kProgressCycle) {
    for (int i = 0; i < kMarkerCount; ++i) {
      Rect r = Marker_Rect(i);
      Blit(Stage.Picture(), r.x, r.y, ProgressAnim.ProgressBackdrop.Picture(), r.x, r.y, r.w, r.h);
      Show_Area(r);
    }
  }
}

void Show_Lives(const cDIBSection& picture) {
  picture.PaintPicture(Stage.Picture(), kLivesX, kLivesY);
  Show_Area({kLivesX, kLivesY, kLivesWidth, kLivesHeight});
}

// The lives picture builds up over 39 frames, stays 30 and fades out in 63.
void Lives_Fade_Frame() {
  ProgressAnimationState& a = ProgressAnim;
  if (a.LivesFadeAlpha < kLivesFadeTop && a.LivesFadeHold > 0) ++a.LivesFadeAlpha;
  if (a.LivesFadeAlpha == kLivesFadeTop && a.LivesFadeHold > 0) {
    if (--a.LivesFadeHold == 0) a.LivesFadeAlpha = 255;
  }
  if (a.LivesFadeHold == 0) a.LivesFadeAlpha -= 4;
  if (a.LivesFadeHold == kLivesFadeHoldFrames && a.LivesFadeAlpha < kLivesFadeTop) {
    // The blend target keeps its result, so the picture builds up.
    Blend_Keyed(a.LivesPicture, a.LivesBlend, a.LivesFadeAlpha, true);
    Show_Lives(a.LivesBlend);
  } else if (a.LivesFadeAlpha > 0 && a.LivesFadeHold == 0) {
    a.LivesBlend = a.LivesBackground;
    Blend_Keyed(a.LivesPicture, a.LivesBlend, a.LivesFadeAlpha, true);
    Show_Lives(a.LivesBlend);
  }
  if (a.LivesFadeAlpha < 1) {
    a.LivesFadeActive = false;
    Show_Lives(a.LivesBackground);
  }
}

void Erase_Progress_Sparkles() {
  for (int i = kProgressSparkles; i >= 1; --i) {
    const Sparkle& s = Sparkles[std::size_t(i)];
    if (!s.Active) continue;
    int size = Sparkle_Size(s.SizeStep);
    int x = Rounded(s.X), y = Rounded(s.Y);
    Blit(Stage.Picture(), x, y, Resources.SparkleBackgrounds[std::size_t(i)].Picture(), 0, 0, size, size);
    Add_Dirty_Rect(x, y, size, size);
  }
}

void Age_Progress_Sparkles() {
  int removed = 0;
  for (int i = 1; i <= kProgressSparkles; ++i) {
    Sparkle& s = Sparkles[std::size_t(i)];
    if (!s.Active) continue;
    --s.Life;
    if (s.Life <= 0 || (ProgressAnim.LastFrameMs > kProgressFrameMs && removed < kShedPerFrame)) {
      s.Active = false;
      ++removed;
      --ProgressAnim.LastFrameMs;
      continue;
    }
    float old_size = float(Sparkle_Size(s.SizeStep));
    s.SizeStep = s.SizeStep >= kSmallSparkleSteps ? 1 : s.SizeStep + 1;
    float new_size = float(Sparkle_Size(s.SizeStep));
    s.X = s.X - (kSparkleBoxSize - old_size) / 2 + s.DX + (kSparkleBoxSize - new_size) / 2;
    s.Y = s.Y - (kSparkleBoxSize - old_size) / 2 + s.DY + (kSparkleBoxSize - new_size) / 2;
  }
}

// Spreads a start position and speed away from the marker's centre by chance.
void Scatter(float& position, float& speed, int extent) {
  if (Rnd() > 0.5) {
    position += float(std::floor(extent / 4.0 * Rnd()));
  } else {
    position -= float(std::floor(extent / 4.0 * Rnd()));
    speed = -speed;
  }
}

void Start_Progress_Sparkles(int i) {
  Rect marker = Marker_Rect(i);
  for (int k = 1; k <= kProgressSparkles; ++k) {
    Sparkle& s = Sparkles[std::size_t(k)];
    s = Sparkle{};
    s.Active = true;
    s.SizeStep = Rounded(Rnd() + 1);
    float size = float(Sparkle_Size(s.SizeStep));
    s.X = float(marker.x + marker.w / 2.0 - size / 2);
    s.Y = float(marker.y + marker.h / 2.0 - size / 2);
    s.Life = Rounded(Rnd() * 30 + 30);
    s.DX = float(Rnd());
    s.DY = float(Rnd());
    Scatter(s.X, s.DX, marker.w);
    Scatter(s.Y, s.DY, marker.h);
  }
}

// The marker shows for 4 frames out of 10.
void Blink_Marker(int i) {
  Rect r = Marker_Rect(i);
  if (ProgressAnim.ProgressFrame % 10 > 5)
    Draw_Marker(Stage.Picture(), i);
  else
    Blit(Stage.Picture(), r.x, r.y, ProgressAnim.ProgressBackdrop.Picture(), r.x, r.y, r.w, r.h);
  Add_Dirty_Rect(r);
}

void Draw_Decoration(const Decoration& d, int step) {
  if (step < 0 || step >= int(GlitterFrames.size())) return;
  cSpriteBitmaps& sheet = Resources.ProgressAnim;
  sheet.DirectBltSprite(Stage.Picture(), d.x, d.y, GlitterFrames[std::size_t(step)] + d.first_cell);
  Add_Dirty_Rect(d.x, d.y, sheet.CellWidth(), sheet.CellHeight());
}

void Decorations_Frame() {
  std::int32_t& always = ProgressAnim.DecorationSteps[0];
  if (--always < 0) always = 12;
  Draw_Decoration(kDecorations[0], always);
  // The other two glitter now and then, one 13-frame cycle at a time.
  for (std::size_t k = 1; k < kDecorations.size(); ++k) {
    std::int32_t& step = ProgressAnim.DecorationSteps[k];
    if (step < 1) {
      if (Rnd() > kDecorations[k].chance) step = 13;
      continue;
    }
    --step;
    Draw_Decoration(kDecorations[k], step);
  }
}

void Draw_Progress_Sparkles() {
  for (int i = 1; i <= kProgressSparkles; ++i) {
    const Sparkle& s = Sparkles[std::size_t(i)];
    if (!s.Active) continue;
    int size = Sparkle_Size(s.SizeStep);
    int x = Rounded(s.X), y = Rounded(s.Y);
    Blit(Resources.SparkleBackgrounds[std::size_t(i)].Picture(), 0, 0, Stage.Picture(), x, y, size, size);
    Blend_Sparkle(Stage.Picture(), x, y, s.SizeStep);
    Add_Dirty_Rect(x, y, size, size);
  }
}

void Normal_Frame() {
  int i = Current_Marker();
  Erase_Progress_Sparkles();
  Age_Progress_Sparkles();
  if (!ProgressAnim.ProgressSparklesStarted) {
    ProgressAnim.ProgressSparklesStarted = true;
    Start_Progress_Sparkles(i);
  }
  Blink_Marker(i);
  if (Game.Level < kLevelCount) Decorations_Frame();
  Draw_Progress_Sparkles();
  if (Surface* window = Window())
    Flush_Dirty_Rects(*window, Stage.Picture());
  else
    Clear_Dirty_Rects();
}

bool Any_Playing(const std::array<MusicHandle, 3>& tunes) {
  for (MusicHandle m : tunes)
    if (Is_Playing(m)) return true;
  return false;
}

// Waits out the rest of the frame, keeping the window alive.
void Pace_Frame(double frame_start) {
  ProgressAnim.LastFrameMs = std::int32_t(Now_Ms_Rounded() - std::int64_t(frame_start));
  if (Flags.DeactivationPending) return;
  double start = Now_Ms();
  double rest = kProgressFrameMs - ProgressAnim.LastFrameMs;
  // A wait that is cut short ends the frame: the animation stops after it.
  while (Now_Ms() - start < rest && !Timing.SkipWaits && !Flags.DeactivationPending)
    Wait(rest - (Now_Ms() - start), true);
}
}  // namespace

void Reset_Progress_Animation() {
  ProgressAnimationState& a = ProgressAnim;
  a.ProgressFrame = 0;
  a.DecorationSteps = {13, 0, 0};
  a.ProgressSparklesStarted = false;
  a.LastFrameMs = 0;
  Flags.ProgressRunning = false;
  Sparkles = {};
  Flags.ProgressScreen = true;
  a.LivesFadeActive = Game.RetryLevel;
  if (!a.LivesFadeActive) return;
  a.LivesFadeHold = kLivesFadeHoldFrames;
  a.LivesFadeAlpha = 0;
  // The cell for the lives left: one life at x 0, two at x 100.
  int cell_x = Game.Lives == 1 ? 0 : kLivesWidth;
  a.LivesPicture.Create(kLivesWidth, kLivesHeight);
  a.LivesPicture.LoadPictureBlt(Resources.LivesPictures.Picture(), cell_x, 0);
  a.LivesBackground.Create(kLivesWidth, kLivesHeight);
  a.LivesBackground.LoadPictureBlt(Stage.Picture(), kLivesX, kLivesY);
  a.LivesBlend = a.LivesBackground;
}

void Progress_Frame() {
  ProgressAnimationState& a = ProgressAnim;
  a.ProgressFrame = a.ProgressFrame >= kProgressCycle ? 1 : a.ProgressFrame + 1;
  if (Game.GameCompleted)
    Chase_Frame();
  else if (a.LivesFadeActive)
    Lives_Fade_Frame();
  else
    Normal_Frame();
}

void Progress_Music() {
  if (!Options.MusicOn || !Options.SoundAvailable) return;
  if (Any_Playing(Jingles()) || Is_Playing(Music.MusicMenu) || Is_Paused(Music.MusicMenu)) return;
  if (Form && Form->tmrMusic.Enabled()) return;
  for (MusicHandle m : Jingles()) Stop_Music(m);
  for (MusicHandle m : Level_Tunes())
    if (Is_Playing(m)) Pause_Music(m);
  Play_Music(Music.MusicMenu, true);
}

void Show_Progress() {
  Flags.ProgressRunning = true;
  Build_Sparkle_Pictures();
  do {
    double frame_start = double(Now_Ms_Rounded());
    Progress_Frame();
    Progress_Music();
    Pace_Frame(frame_start);
  } while (!Timing.SkipWaits);
  Flags.ProgressRunning = Flags.HaltRequest;
}
