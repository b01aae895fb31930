// Measures the drawing primitives every frame relies on and prints their cost.
// Targets: darkening the whole stage under 1 ms, a map cell draw under 2 us.
// The window presentation needs a display (run under Xvfb or a desktop).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

#include "bench_pictures.h"
#include "gfx/effects.h"
#include "gfx/pictures.h"
#include "platform/display.h"
#include "platform/picture_scaler.h"

namespace {
using Clock = std::chrono::steady_clock;

template <typename F>
double Per_Call_Us(int calls, F&& f) {
  auto start = Clock::now();
  for (int i = 0; i < calls; ++i) f(i);
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / calls;
}


void Report(const char* what, double us, double target_us) {
  if (target_us > 0)
    std::printf("%-46s %10.3f us   (target < %.0f us: %s)\n", what, us, target_us, us < target_us ? "met" : "MISSED");
  else
    std::printf("%-46s %10.3f us\n", what, us);
}
}  // namespace

int main() {
  Surface stage(800, 600, Rgb(40, 60, 80));
  const Surface sheet_picture = Cell_Sheet();
  // One map cell: a 40 x 34 cell of a magenta-keyed sheet.
  cSpriteBitmaps cell40;
  {
    Surface one(40, 34);
    Blit(one, 0, 0, sheet_picture, 0, 0, 40, 34);
    cell40.CreateFromBitmap(one, 1, 1, kMagenta);
  }
  const int kDraws = 400000;
  double cell_us = Per_Call_Us(kDraws, [&](int i) {
    cell40.TransparentDraw(stage, 36 + (i % 19) * 31, 29 + (i % 13) * 34, 1, false);
  });
  Report("40 x 34 transparent cell draw", cell_us, 2);
  double cell_build_us = Per_Call_Us(kDraws, [&](int i) {
    cell40.TransparentDraw(stage, 36 + (i % 19) * 31, 29 + (i % 13) * 34, 1, true);
  });
  Report("40 x 34 transparent cell draw, build surface", cell_build_us, 0);

  cDIBSection dib;
  dib.Create(800, 600);
  dib.LoadPictureBlt(stage, 0, 0);
  Report("Darken 800 x 600", Per_Call_Us(200, [&](int) { Darken(dib); }), 1000);
  Report("Stage -> pixel surface -> Darken -> back (800 x 600)", Per_Call_Us(100, [&](int) {
           dib.LoadPictureBlt(stage, 0, 0);
           Darken(dib);
           dib.PaintPicture(stage, 0, 0);
         }), 0);

  cDIBSection source, target;
  source.Create(283, 48);
  target.Create(283, 48);
  source.LoadPictureBlt(stage, 100, 100);
  target.LoadPictureBlt(stage, 300, 300);
  Report("Blend_Keyed 283 x 48", Per_Call_Us(20000, [&](int i) { Blend_Keyed(source, target, i & 255, true); }),
         0);

  // The whole picture into a window's pixels: the 1:1 copy, the sharp whole
  // factors of a large-screen window and the bilinear full screen.
  for (auto [w, h] : {std::pair{800, 600}, {1600, 1200}, {2400, 1800}, {1920, 1080}, {3840, 2160}}) {
    PictureScaler scaler;
    scaler.Layout(w, h, 800, 600);
    std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h));
    char what[64];
    std::snprintf(what, sizeof what, "Whole picture to %d x %d (%s)", w, h,
                  scaler.Whole_Factor() == 1 ? "copy" : scaler.Whole_Factor() ? "blocks" : "bilinear");
    Report(what, Per_Call_Us(20, [&](int) { scaler.Draw(stage, scaler.Picture_Area(), pixels.data(), w * 4); }), 0);
  }

  if (!std::getenv("DISPLAY")) {
    std::printf("%-46s    skipped (no DISPLAY)\n", "Stage -> window copy with presentation");
    return 0;
  }
  auto display = Create_Sdl_Display("Brivale benchmark", 1);
  if (!display) {
    std::printf("%-46s    skipped (no window)\n", "Stage -> window copy with presentation");
    return 0;
  }
  display->Show_Window();
  // Presentation is limited to one every 8 ms: pause between calls, outside the timing.
  double total = 0;
  const int kFrames = 100;
  for (int i = 0; i < kFrames; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    auto start = Clock::now();
    Blit(display->Front(), 0, 0, stage);
    display->Present();
    total += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  }
  Report("800 x 600 Stage -> window copy + presentation", total / kFrames, 0);
  return 0;
}
