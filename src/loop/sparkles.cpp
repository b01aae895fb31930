#include "loop/sparkles.h"

#include <array>
#include <cstdint>
#include <vector>

#include "gfx/resources.h"
#include "common/conventions.h"
#include "game/run_tables.h"
#include "game/tick_state.h"
#include "gfx/drawing_switch.h"
#include "gfx/stage.h"
#include "loop/dirty_rects.h"

namespace {
constexpr std::array<int, kSparkleSteps + 1> kSizes = {0, 8, 10, 14, 14, 16, 18, 22, 24, 26};

// One visible pixel of a sparkle picture: where, its opacity and its colour.
struct SparklePixel {
  std::uint16_t x, y;
  std::uint16_t alpha;
  Pixel colour;
};
std::array<std::vector<SparklePixel>, kSparkleSteps + 1> g_pictures;

// Where each slot's sparkle was drawn last, so that exactly that area is put back.
struct DrawnSparkle {
  bool drawn = false;
  int x = 0, y = 0, size = 0;
};
std::array<DrawnSparkle, kSparkleSlots + 1> g_drawn;

// (b a + s (255 - a)) / 255 to the nearest whole number; the quotient never
// lies exactly halfway because 255 is odd.
inline int Mix(int b, int s, int a) { return (b * a + s * (255 - a) + 127) / 255; }

int Rounded(float v) { return int(Round(double(v))); }

void Move_Sparkle(Sparkle& s) {
  int old_size = Sparkle_Size(s.SizeStep);
  s.SizeStep = s.SizeStep >= 4 ? 1 : s.SizeStep + 1;
  int new_size = Sparkle_Size(s.SizeStep);
  // The sparkle stays centred in a 16 x 16 box while it changes size.
  s.X = s.X - float(16 - old_size) / 2 + s.DX + float(16 - new_size) / 2;
  s.Y = s.Y - float(16 - old_size) / 2 + s.DY + float(16 - new_size) / 2;
}
}  // namespace

int Sparkle_Size(int step) { return step >= 1 && step <= kSparkleSteps ? kSizes[std::size_t(step)] : 0; }

void Build_Sparkle_Pictures() {
  if (!Drawing.on) return;
  const Surface& source = Resources.GoldGlitter.Picture();
  for (int step = 1; step <= kSparkleSteps; ++step) {
    auto& picture = g_pictures[std::size_t(step)];
    picture.clear();
    int size = kSizes[std::size_t(step)];
    int left = kSparkleBox * (step - 1);
    if (source.Width() < left + size || source.Height() < kSparkleBox + size) continue;
    bool big = step > kSmallSparkleSteps;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        int a = Blue(source.At(left + x, y));  // the first byte of the opacity picture
        if (a <= (big ? 32 : 15)) continue;
        picture.push_back({std::uint16_t(x), std::uint16_t(y), std::uint16_t(big ? a - 32 : a),
                           source.At(left + x, kSparkleBox + y)});
      }
  }
}

void Release_Sparkle_Pictures() {
  for (auto& picture : g_pictures) picture.clear();
}

void Blend_Sparkle(Surface& target, int x, int y, int step) {
  if (step < 1 || step > kSparkleSteps) return;
  int size = kSizes[std::size_t(step)];
  Rect area = Intersect({x, y, size, size}, target.Bounds());
  if (area.Empty()) return;
  for (const SparklePixel& p : g_pictures[std::size_t(step)]) {
    int tx = x + p.x, ty = y + p.y;
    if (tx < area.x || tx >= area.Right() || ty < area.y || ty >= area.Bottom()) continue;
    Pixel& t = target.At(tx, ty);
    int a = p.alpha;
    t = Rgb(Mix(Red(p.colour), Red(t), a), Mix(Green(p.colour), Green(t), a), Mix(Blue(p.colour), Blue(t), a));
  }
  target.Touch(area);
}

void Erase_Sparkles() {
  if (!Drawing.on) return;
  // Last drawn, first put back: where pictures overlap, each background
  // holds the pictures drawn before it.
  for (int s = kSparkleSlots; s >= 1; --s) {
    DrawnSparkle& d = g_drawn[std::size_t(s)];
    if (!d.drawn) continue;
    d.drawn = false;
    Blit(Stage.Picture(), d.x, d.y, Resources.SparkleBackgrounds[std::size_t(s)].Picture(), 0, 0, d.size, d.size);
    Add_Dirty_Rect(d.x, d.y, d.size, d.size);
  }
}

void Step_Sparkles() {
  int removed = 0;
  for (int i = 1; i <= kSparkleSlots; ++i) {
    Sparkle& s = Sparkles[std::size_t(i)];
    if (!s.Active) continue;
    --s.Life;
    // A late frame sheds up to ten sparkles at once.
    if (s.Life <= 0 || (Tick.FrameTime > 25 && removed < 10)) {
      s.Active = false;
      ++removed;
      Tick.FrameTime = std::int32_t(Round(Tick.FrameTime - 0.5));
      continue;
    }
    Move_Sparkle(s);
  }
}

void Draw_Sparkles() {
  if (!Drawing.on) return;
  for (int i = 1; i <= kSparkleSlots; ++i) {
    const Sparkle& s = Sparkles[std::size_t(i)];
    if (!s.Active) continue;
    int size = Sparkle_Size(s.SizeStep);
    if (size == 0) continue;
    int x = Rounded(s.X), y = Rounded(s.Y);
    Blit(Resources.SparkleBackgrounds[std::size_t(i)].Picture(), 0, 0, Stage.Picture(), x, y, size, size);
    g_drawn[std::size_t(i)] = {true, x, y, size};
    Blend_Sparkle(Stage.Picture(), x, y, s.SizeStep);
    Add_Dirty_Rect(x, y, size, size);
  }
}

void Forget_Drawn_Sparkles() { g_drawn = {}; }

bool Any_Sparkle() {
  for (int i = 1; i <= kSparkleSlots; ++i)
    if (Sparkles[std::size_t(i)].Active) return true;
  return false;
}
