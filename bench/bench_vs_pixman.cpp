// Our drawing primitives side by side with pixman's equivalent composites, on
// the same pictures in one run. Prints, per primitive, the median cost of ours
// and of pixman's, their ratio and whether it meets the goal (no slower than
// 1.5 x pixman; Darken also within 2 x a plain memcpy of the same picture),
// and whether both sides produced the same pixels.
// Bench only: pixman is not needed by the game (scripts/bench-compare
// installs it, configures and runs this).
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench_pictures.h"
#include "gfx/effects.h"
#include "gfx/pictures.h"
#include "gfx/pixel_rows.h"

namespace {
using Clock = std::chrono::steady_clock;

// ------------------------------------------------------------------ timing

// Median cost of one call, in microseconds: `rounds` rounds of `calls` calls
// each, the two sides alternating round by round so both see the same
// machine load.
struct Pair {
  double ours_us, theirs_us;
};

double Round_Us(int calls, int first, const std::function<void(int)>& f) {
  auto start = Clock::now();
  for (int i = 0; i < calls; ++i) f(first + i);
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / calls;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

Pair Time_Pair(int rounds, int calls, const std::function<void(int)>& ours, const std::function<void(int)>& theirs) {
  std::vector<double> a, b;
  Round_Us(calls, 0, ours);  // warm caches and tables
  Round_Us(calls, 0, theirs);
  for (int r = 0; r < rounds; ++r) {
    a.push_back(Round_Us(calls, r * calls, ours));
    b.push_back(Round_Us(calls, r * calls, theirs));
  }
  return {Median(a), Median(b)};
}

// ------------------------------------------------------------------ report

struct Row {
  std::string primitive, equivalent;
  Pair us;
  double goal;       // largest accepted ours / theirs
  std::string same;  // how both sides' pixels compare
};

void Print(const std::vector<Row>& rows) {
  std::printf("%-34s %10s %10s %7s %6s  %s\n", "primitive", "ours us", "other us", "ratio", "goal", "result");
  for (const Row& r : rows) {
    double ratio = r.us.ours_us / r.us.theirs_us;
    std::printf("%-34s %10.2f %10.2f %7.2f %5.1fx  %s\n", r.primitive.c_str(), r.us.ours_us, r.us.theirs_us, ratio,
                r.goal, ratio <= r.goal ? "PASS" : "MISS");
  }
  std::printf("\nWhat each line compares with, and whether the pixels agree:\n");
  for (const Row& r : rows)
    std::printf("  %-36s %s\n    %s\n", r.primitive.c_str(), r.equivalent.c_str(), r.same.c_str());
}

// --------------------------------------------------------------- pictures


// A busy 800 x 600 stage: every byte value occurs.
Surface Stage_Picture() {
  Surface s(800, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) s.At(x, y) = Rgb(x * 7 + y, y * 3 + x / 3, x ^ y);
  return s;
}

// A 283 x 48 pop-up: text-like strokes on magenta.
Surface Popup_Picture() {
  Surface s(283, 48, kMagenta);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 283; ++x)
      if ((x / 3 + y / 4) % 3 != 0 && y > 6 && y < 42) s.At(x, y) = Rgb(250 - y, 180 + x % 60, 40 + x % 90);
  return s;
}

cDIBSection To_Dib(const Surface& s) {
  cDIBSection d;
  d.Create(s.Width(), s.Height());
  d.LoadPictureBlt(s, 0, 0);
  return d;
}

Surface From_Dib(const cDIBSection& d) {
  Surface s(d.Width(), d.Height());
  d.PaintPicture(s, 0, 0);
  return s;
}

// Premultiplied a8r8g8b8: the key's pixels become fully transparent (all 0).
// Bottom row first to go over a pixel surface (those keep their rows so).
enum class Rows { kTopFirst, kBottomFirst };
std::vector<std::uint32_t> Keyed_Argb(const Surface& s, Pixel key, Rows order = Rows::kTopFirst) {
  std::vector<std::uint32_t> out(std::size_t(s.Width()) * std::size_t(s.Height()));
  for (int y = 0; y < s.Height(); ++y) {
    int row = order == Rows::kTopFirst ? y : s.Height() - 1 - y;
    for (int x = 0; x < s.Width(); ++x)
      out[std::size_t(row) * std::size_t(s.Width()) + std::size_t(x)] = s.At(x, y) == key ? 0 : 0xff000000u | s.At(x, y);
  }
  return out;
}

// -------------------------------------------------------------- pixman glue

struct Image {
  pixman_image_t* image;
  explicit Image(pixman_image_t* i) : image(i) {}
  Image(Image&& other) noexcept : image(other.image) { other.image = nullptr; }
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  ~Image() {
    if (image) pixman_image_unref(image);
  }
  operator pixman_image_t*() const { return image; }
};

Image Wrap(Surface& s) {
  return Image(pixman_image_create_bits(PIXMAN_x8r8g8b8, s.Width(), s.Height(), s.Data(), s.Width() * 4));
}
Image Wrap(cDIBSection& d) {
  return Image(pixman_image_create_bits(PIXMAN_r8g8b8, d.Width(), d.Height(),
                                        reinterpret_cast<std::uint32_t*>(d.DIBSectionBitsPtr()), d.BytesPerScanLine()));
}
Image Wrap_Argb(std::vector<std::uint32_t>& pixels, int w, int h) {
  return Image(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels.data(), w * 4));
}
Image Solid(int r, int g, int b, int a) {
  // pixman's colours are 16 bits a channel, premultiplied.
  pixman_color_t c{std::uint16_t(r * 257), std::uint16_t(g * 257), std::uint16_t(b * 257), std::uint16_t(a * 257)};
  return Image(pixman_image_create_solid_fill(&c));
}

// ---------------------------------------------------------- comparing pixels

// "identical", or how many colour bytes differ and by how much at most.
std::string Compare(const Surface& a, const Surface& b) {
  long differing = 0;
  int worst = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      Pixel p = a.At(x, y), q = b.At(x, y);
      for (int c : {Red(p) - Red(q), Green(p) - Green(q), Blue(p) - Blue(q)})
        if (c != 0) ++differing, worst = std::max(worst, std::abs(c));
    }
  if (differing == 0) return "identical pixels";
  return std::to_string(differing) + " colour bytes differ, by at most " + std::to_string(worst);
}

// The cell positions a run of draws goes through (all inside the stage).
int Cell_X(int i) { return 36 + (i % 19) * 31; }
int Cell_Y(int i) { return 29 + (i % 13) * 34; }

// ------------------------------------------------------------------- rows

void Cell_Rows(std::vector<Row>& rows) {
  const Surface sheet_picture = Cell_Sheet();
  Surface one(40, 34);
  Blit(one, 0, 0, sheet_picture, 0, 0, 40, 34);
  cSpriteBitmaps cell;
  cell.CreateFromBitmap(one, 1, 1, kMagenta);

  // Keyed source with alpha, or the opaque picture with an a8 mask from the key.
  std::vector<std::uint32_t> argb = Keyed_Argb(one, kMagenta);
  Image argb_image = Wrap_Argb(argb, 40, 34);
  Surface opaque = cell.Image();
  Image opaque_image = Wrap(opaque);
  std::vector<std::uint8_t> mask_bytes(std::size_t(44) * 34, 0);  // a8 rows padded to 4 bytes
  for (int y = 0; y < 34; ++y)
    for (int x = 0; x < 40; ++x) mask_bytes[std::size_t(y) * 44 + std::size_t(x)] = cell.Mask(x, y) ? 255 : 0;
  Image mask = Image(pixman_image_create_bits(PIXMAN_a8, 40, 34, reinterpret_cast<std::uint32_t*>(mask_bytes.data()), 44));

  const Surface start = Stage_Picture();
  Surface ours = start, theirs = start, theirs_masked = start;
  Image theirs_image = Wrap(theirs), masked_image = Wrap(theirs_masked);
  auto draw_ours = [&](int i) { cell.TransparentDraw(ours, Cell_X(i), Cell_Y(i), 1, false); };
  auto draw_argb = [&](int i) {
    pixman_image_composite32(PIXMAN_OP_OVER, argb_image, nullptr, theirs_image, 0, 0, 0, 0, Cell_X(i), Cell_Y(i), 40, 34);
  };
  auto draw_masked = [&](int i) {
    pixman_image_composite32(PIXMAN_OP_OVER, opaque_image, mask, masked_image, 0, 0, 0, 0, Cell_X(i), Cell_Y(i), 40, 34);
  };
  // The same draws on the same stage: the pictures must agree exactly.
  Surface check_ours = start, check_theirs = start, check_masked = start;
  {
    Image ti = Wrap(check_theirs), mi = Wrap(check_masked);
    for (int i = 0; i < 300; ++i) {  // overlapping draws: each covers part of the ones before
      cell.TransparentDraw(check_ours, Cell_X(i * 7), Cell_Y(i * 5), 1, false);
      pixman_image_composite32(PIXMAN_OP_OVER, argb_image, nullptr, ti, 0, 0, 0, 0, Cell_X(i * 7), Cell_Y(i * 5), 40, 34);
      pixman_image_composite32(PIXMAN_OP_OVER, opaque_image, mask, mi, 0, 0, 0, 0, Cell_X(i * 7), Cell_Y(i * 5), 40, 34);
    }
  }
  const int kRounds = 41, kCalls = 2000;
  rows.push_back({"cell 40x34 transparent draw",
                  "pixman OVER, a8r8g8b8 cell (alpha 0 where keyed) onto the x8r8g8b8 stage",
                  Time_Pair(kRounds, kCalls, draw_ours, draw_argb), 1.5, Compare(check_ours, check_theirs)});
  rows.push_back({"cell 40x34 transparent draw (mask)",
                  "pixman OVER, x8r8g8b8 cell with an a8 mask from the key, onto the x8r8g8b8 stage",
                  Time_Pair(kRounds, kCalls, draw_ours, draw_masked), 1.5, Compare(check_ours, check_masked)});
}

void Darken_Rows(std::vector<Row>& rows) {
  const Surface start = Stage_Picture();
  cDIBSection ours = To_Dib(start), theirs = To_Dib(start), copy = To_Dib(start);
  Surface theirs32 = start;
  Image theirs_image = Wrap(theirs), theirs32_image = Wrap(theirs32);
  // Darkening to 196/255 = OVER with black of alpha 59/255: d x (255 - 59) / 255,
  // rounded to the nearest (never a tie: 196 x d / 255 is never a half).
  Image black = Solid(0, 0, 0, 255 - 196);
  auto darken_ours = [&](int) { Darken(ours); };
  auto darken_theirs = [&](int) {
    pixman_image_composite32(PIXMAN_OP_OVER, black, nullptr, theirs_image, 0, 0, 0, 0, 0, 0, 800, 600);
  };
  auto darken_theirs32 = [&](int) {
    pixman_image_composite32(PIXMAN_OP_OVER, black, nullptr, theirs32_image, 0, 0, 0, 0, 0, 0, 800, 600);
  };
  const std::size_t bytes = std::size_t(ours.BytesPerScanLine()) * std::size_t(ours.Height());
  auto memcpy_picture = [&](int) { std::memcpy(copy.DIBSectionBitsPtr(), ours.DIBSectionBitsPtr(), bytes); };

  // Pixels: once darkened on both sides, from the same picture.
  std::string same, same32;
  {
    cDIBSection a = To_Dib(start), b = To_Dib(start);
    Surface c = start;
    Image bi = Wrap(b), ci = Wrap(c);
    Darken(a);
    pixman_image_composite32(PIXMAN_OP_OVER, black, nullptr, bi, 0, 0, 0, 0, 0, 0, 800, 600);
    pixman_image_composite32(PIXMAN_OP_OVER, black, nullptr, ci, 0, 0, 0, 0, 0, 0, 800, 600);
    same = Compare(From_Dib(a), From_Dib(b));
    same32 = Compare(From_Dib(a), c);
  }
  const int kRounds = 41, kCalls = 10;
  rows.push_back({"Darken 800x600",
                  "pixman OVER, solid black of alpha 59/255 onto the same 24-bit picture (r8g8b8)",
                  Time_Pair(kRounds, kCalls, darken_ours, darken_theirs), 1.5, same});
  rows.push_back({"Darken 800x600 (pixman 32-bit)",
                  "the same OVER on a 32-bit copy (x8r8g8b8, pixman's fastest format); 1/3 more bytes",
                  Time_Pair(kRounds, kCalls, darken_ours, darken_theirs32), 1.5, same32});
  rows.push_back({"Darken 800x600 vs memcpy",
                  "memcpy of the same 24-bit picture (" + std::to_string(bytes) + " bytes)",
                  Time_Pair(kRounds, kCalls, darken_ours, memcpy_picture), 2.0, "(a copy: nothing to compare)"});
}

void Blend_Rows(std::vector<Row>& rows) {
  const Surface popup = Popup_Picture();
  Surface under_picture(283, 48);
  Blit(under_picture, 0, 0, Stage_Picture(), 200, 150, 283, 48);
  const cDIBSection source = To_Dib(popup);
  cDIBSection ours = To_Dib(under_picture), theirs = To_Dib(under_picture);
  Surface theirs32 = under_picture;
  std::vector<std::uint32_t> argb = Keyed_Argb(popup, kMagenta), argb_up = Keyed_Argb(popup, kMagenta, Rows::kBottomFirst);
  Image source_image = Wrap_Argb(argb, 283, 48), source_up = Wrap_Argb(argb_up, 283, 48);
  Image theirs_image = Wrap(theirs), theirs32_image = Wrap(theirs32);
  // The opacity steps a pop-up goes through while it shows and fades.
  auto opacity = [](int i) { return 28 * (1 + i % 9); };
  std::vector<Image> masks;
  for (int i = 0; i < 9; ++i) masks.push_back(Solid(0, 0, 0, opacity(i)));
  auto blend_ours = [&](int i) { Blend_Keyed(source, ours, opacity(i), true); };
  auto blend_theirs = [&](int i) {
    pixman_image_composite32(PIXMAN_OP_OVER, source_up, masks[std::size_t(i % 9)], theirs_image, 0, 0, 0, 0, 0, 0, 283,
                             48);
  };
  auto blend_theirs32 = [&](int i) {
    pixman_image_composite32(PIXMAN_OP_OVER, source_image, masks[std::size_t(i % 9)], theirs32_image, 0, 0, 0, 0, 0,
                             0, 283, 48);
  };
  // Pixels: one blend at every opacity step from the same picture. pixman
  // rounds the two products apart, we round their sum: close, not equal.
  std::string same;
  {
    long worst_case = 0;
    std::string worst = "identical pixels";
    for (int i = 0; i < 9; ++i) {
      cDIBSection a = To_Dib(under_picture), b = To_Dib(under_picture);
      Image bi = Wrap(b);
      Blend_Keyed(source, a, opacity(i), true);
      pixman_image_composite32(PIXMAN_OP_OVER, source_up, masks[std::size_t(i)], bi, 0, 0, 0, 0, 0, 0, 283, 48);
      std::string c = Compare(From_Dib(a), From_Dib(b));
      long n = c == "identical pixels" ? 0 : std::stol(c);
      if (n > worst_case) worst_case = n, worst = c + " (opacity " + std::to_string(opacity(i)) + ")";
    }
    same = "close, not equivalent: pixman rounds s x a and d x (255 - a) apart; worst step: " + worst;
  }
  const int kRounds = 41, kCalls = 500;
  rows.push_back({"Blend_Keyed 283x48",
                  "pixman OVER, a8r8g8b8 pop-up (alpha 0 where keyed), solid mask of the opacity, onto the same "
                  "24-bit picture (r8g8b8)",
                  Time_Pair(kRounds, kCalls, blend_ours, blend_theirs), 1.5, same});
  rows.push_back({"Blend_Keyed 283x48 (pixman 32-bit)",
                  "the same OVER onto a 32-bit copy (x8r8g8b8, pixman's fastest format)",
                  Time_Pair(kRounds, kCalls, blend_ours, blend_theirs32), 1.5, "as above"});
}

void Stage_Copy_Row(std::vector<Row>& rows) {
  const Surface stage = Stage_Picture();
  Surface stage_copy = stage;  // pixman's source (it takes no const pictures)
  Surface ours(800, 600), theirs(800, 600);
  Image source = Wrap(stage_copy), target = Wrap(theirs);
  auto copy_ours = [&](int) { Blit(ours, 0, 0, stage); };
  auto copy_theirs = [&](int) {
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, 0, 0, 800, 600);
  };
  Pair us = Time_Pair(41, 10, copy_ours, copy_theirs);
  rows.push_back({"stage copy 800x600", "pixman SRC, x8r8g8b8 onto x8r8g8b8", us, 1.5, Compare(ours, theirs)});
}
// The same work through each variant of the drawing loops the processor runs
// (the primitives above use the fastest): what a processor without AVX2 gets.
void Print_Variants() {
  cDIBSection picture = To_Dib(Stage_Picture());
  const cDIBSection popup = To_Dib(Popup_Picture());
  cDIBSection under = To_Dib(Stage_Picture());
  std::printf("\nThe drawing loops by variant (us):         Darken 800x600   Blend_Keyed 283x48\n");
  for (const PixelRows& rows : Runnable_Pixel_Rows()) {
    auto darken = [&](int) {
      for (int y = 0; y < 600; ++y) rows.darken(picture.Pixel_At(0, y), 800 * 3);
    };
    auto blend = [&](int i) {
      for (int y = 0; y < 48; ++y) rows.blend_keyed(popup.Pixel_At(0, y), under.Pixel_At(0, y), 283, i & 255, kMagenta);
    };
    Pair us = Time_Pair(41, 10, darken, blend);
    std::printf("  %-40s %15.2f %20.2f\n", rows.name, us.ours_us, us.theirs_us);
  }
}
}  // namespace

int main() {
  std::vector<Row> rows;
  Cell_Rows(rows);
  Darken_Rows(rows);
  Blend_Rows(rows);
  Stage_Copy_Row(rows);
  std::printf("pixman %s; our drawing loops: %s; medians of 41 rounds\n\n", pixman_version_string(),
              Pixel_Rows().name);
  Print(rows);
  bool all = std::all_of(rows.begin(), rows.end(),
                         [](const Row& r) { return r.us.ours_us / r.us.theirs_us <= r.goal; });
  Print_Variants();
  std::printf("\n%s\n", all ? "every goal met" : "some goals missed");
  return 0;
}
