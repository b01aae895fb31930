#include "cursors.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "art.h"
#include "cur_writer.h"
#include "draw.h"

namespace cursors {

namespace {

using art::Rgb;
constexpr int N = cur::kSize;

// A pointer is drawn as a silhouette (which pixels are opaque) and a colour
// layer (what they show); the pixels of the silhouette that touch the
// outside become the outline.
struct Design {
  std::function<void(cairo_t*)> silhouette;    // a path to fill
  std::function<void(cairo_t*)> colour;        // paints the colour layer
};

canvas::Surface Render(const Design& d) {
  canvas::Surface mask = canvas::NewSurface(N, N);
  {
    canvas::Context cr = canvas::NewContext(mask.get());
    d.silhouette(cr.get());
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_fill(cr.get());
  }
  canvas::Surface colour = canvas::NewSurface(N, N);
  {
    canvas::Context cr = canvas::NewContext(colour.get());
    d.colour(cr.get());
  }
  bool inside[N][N];
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) inside[y][x] = canvas::GetPixel(mask.get(), x, y).a >= 128;
  auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < N && y < N && inside[y][x]; };
  canvas::Surface out = canvas::NewSurface(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      if (!inside[y][x]) continue;
      const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
      canvas::Pixel p = canvas::GetPixel(colour.get(), x, y);
      if (edge) {
        p = {static_cast<std::uint8_t>(std::lround(art::kOutline.r * 255)),
             static_cast<std::uint8_t>(std::lround(art::kOutline.g * 255)),
             static_cast<std::uint8_t>(std::lround(art::kOutline.b * 255)), 255};
      }
      p.a = 255;
      canvas::SetPixel(out.get(), x, y, p);
    }
  return out;
}

// --- Arrow -------------------------------------------------------------------

// The classic pointer, tip up-left. The tip vertex sits just above-left of
// pixel (4, 2) so that pixel is the first one filled.
void ArrowPath(cairo_t* cr) {
  const double tx = kArrowHotX - 0.45, ty = kArrowHotY - 0.6;
  const double pts[7][2] = {{0, 0}, {0, 21}, {5.2, 16.2}, {9.2, 24.2}, {12.6, 22.6}, {8.8, 14.8}, {15.4, 14.8}};
  cairo_move_to(cr, tx + pts[0][0], ty + pts[0][1]);
  for (int i = 1; i < 7; ++i) cairo_line_to(cr, tx + pts[i][0], ty + pts[i][1]);
  cairo_close_path(cr);
}

Design Arrow(int set) {
  Design d;
  d.silhouette = ArrowPath;
  d.colour = [set](cairo_t* cr) {
    if (set == 1) {
      art::SetSource(cr, art::kParchmentLight);
      cairo_paint(cr);
      return;
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(3, 2, 16, 22);
    art::AddStop(g, 0, art::kGoldGlint);
    art::AddStop(g, 0.3, art::kGoldLight);
    art::AddStop(g, 0.65, art::kGold);
    art::AddStop(g, 1, art::kGoldDark);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Bevel: a bright lip along the lit left edge, a shaded right side.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    art::SetSource(cr, art::kGoldGlint);
    cairo_rectangle(cr, 5, 4, 1, 15);
    cairo_fill(cr);
    art::SetSource(cr, art::kGoldShadow);
    for (int i = 0; i < 10; ++i) {  // along the right-hand diagonal, one in
      cairo_rectangle(cr, 5 + i, 4 + i, 1, 1);
    }
    cairo_fill(cr);
    art::SetSource(cr, art::kGoldDark);
    cairo_move_to(cr, 5, 21);
    cairo_line_to(cr, 9, 17);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The oak shaft of the tail.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_move_to(cr, 10, 18);
    cairo_line_to(cr, 13.3, 25);
    cairo_set_line_width(cr, 2.6);
    art::SetSource(cr, art::kOakLight);
    cairo_stroke(cr);
    // A ruby where the shaft meets the head.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    art::SetSource(cr, art::FromBytes(200, 24, 40));
    cairo_rectangle(cr, 8, 12, 2, 2);
    cairo_fill(cr);
    art::SetSource(cr, art::FromBytes(255, 150, 150));
    cairo_rectangle(cr, 8, 12, 1, 1);
    cairo_fill(cr);
  };
  return d;
}

// --- Hourglass -----------------------------------------------------------------

// Symmetric about pixel column 15; the waist is at row 15.
constexpr int kHourX = 15, kHourY = 15;

void HourglassPath(cairo_t* cr) {
  cairo_rectangle(cr, 7, 3, 17, 4);    // top plate, rows 3..6
  cairo_rectangle(cr, 7, 24, 17, 4);   // bottom plate, rows 24..27
  cairo_rectangle(cr, 8, 7, 3, 17);    // posts
  cairo_rectangle(cr, 20, 7, 3, 17);
  // Glass: two bulbs meeting at the waist.
  const double cx = kHourX + 0.5;
  cairo_move_to(cr, cx - 5.5, 7);
  cairo_curve_to(cr, cx - 5.5, 11.5, cx - 1.5, 12.5, cx - 1.5, kHourY + 0.5);
  cairo_curve_to(cr, cx - 1.5, 18.5, cx - 5.5, 19.5, cx - 5.5, 24);
  cairo_line_to(cr, cx + 5.5, 24);
  cairo_curve_to(cr, cx + 5.5, 19.5, cx + 1.5, 18.5, cx + 1.5, kHourY + 0.5);
  cairo_curve_to(cr, cx + 1.5, 12.5, cx + 5.5, 11.5, cx + 5.5, 7);
  cairo_close_path(cr);
}

Design Hourglass(int set) {
  Design d;
  d.silhouette = HourglassPath;
  d.colour = [set](cairo_t* cr) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    const Rgb glass = set == 2 ? art::FromBytes(214, 232, 238) : art::kParchmentLight;
    art::SetSource(cr, glass);
    cairo_paint(cr);
    if (set == 2) {  // a glint on each bulb, towards the light
      art::SetSource(cr, art::FromBytes(255, 255, 255));
      cairo_rectangle(cr, 12, 8, 1, 3);
      cairo_rectangle(cr, 12, 20, 1, 2);
      cairo_fill(cr);
    }
    // Sand: a little left above, a thread through the waist, a heap below.
    art::SetSource(cr, set == 2 ? art::kGoldLight : art::kGold);
    cairo_rectangle(cr, 13, 11, 5, 1);
    cairo_rectangle(cr, 14, 12, 3, 1);
    cairo_rectangle(cr, 15, 13, 1, 7);
    cairo_rectangle(cr, 14, 20, 3, 1);
    cairo_rectangle(cr, 13, 21, 5, 1);
    cairo_rectangle(cr, 11, 22, 9, 2);
    cairo_fill(cr);
    if (set == 2) {
      art::SetSource(cr, art::kGoldDark);
      cairo_rectangle(cr, 16, 21, 2, 1);
      cairo_rectangle(cr, 16, 22, 4, 2);
      cairo_fill(cr);
    }
    // Plates and posts: oak with a lit top edge (set 2) or flat brown.
    art::SetSource(cr, set == 2 ? art::kOak : art::kOakLight);
    cairo_rectangle(cr, 7, 3, 17, 4);
    cairo_rectangle(cr, 7, 24, 17, 4);
    cairo_rectangle(cr, 8, 7, 3, 17);
    cairo_rectangle(cr, 20, 7, 3, 17);
    cairo_fill(cr);
    if (set == 2) {
      art::SetSource(cr, art::kOakLight);
      cairo_rectangle(cr, 8, 4, 15, 1);
      cairo_rectangle(cr, 8, 25, 15, 1);
      cairo_fill(cr);
      art::SetSource(cr, art::kOakDark);
      cairo_rectangle(cr, 8, 5, 15, 1);
      cairo_rectangle(cr, 8, 26, 15, 1);
      cairo_fill(cr);
      art::SetSource(cr, art::kGoldLight);  // gilded knobs on the posts
      cairo_rectangle(cr, 9, 4, 1, 2);
      cairo_rectangle(cr, 21, 4, 1, 2);
      cairo_rectangle(cr, 9, 25, 1, 2);
      cairo_rectangle(cr, 21, 25, 1, 2);
      cairo_fill(cr);
    }
  };
  return d;
}

// --- I-beam --------------------------------------------------------------------

constexpr int kBeamX = 15, kBeamY = 15;

void BeamPath(cairo_t* cr) {
  cairo_rectangle(cr, kBeamX - 1, 6, 3, 20);   // stem
  cairo_rectangle(cr, kBeamX - 4, 4, 9, 3);    // top serif
  cairo_rectangle(cr, kBeamX - 4, 25, 9, 3);   // bottom serif
}

Design Beam(int set) {
  Design d;
  d.silhouette = BeamPath;
  d.colour = [set](cairo_t* cr) {
    if (set == 1) {
      art::SetSource(cr, art::kParchmentLight);
      cairo_paint(cr);
      return;
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 4, 0, 28);
    art::AddStop(g, 0, art::kGoldGlint);
    art::AddStop(g, 0.5, art::kGold);
    art::AddStop(g, 1, art::kGoldDark);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  };
  return d;
}

Cursor Make(const char* file, int hx, int hy, const Design& d) {
  Cursor c{file, hx, hy, Render(d)};
  if (canvas::GetPixel(c.picture.get(), hx, hy).a != 255) {
    std::fprintf(stderr, "assetgen: the hotspot of %s is not on the pointer\n", file);
    std::exit(1);
  }
  return c;
}

}  // namespace

std::vector<Cursor> Build() {
  std::vector<Cursor> out;
  for (int set = 1; set <= 2; ++set) {
    const std::string n = std::to_string(set);
    out.push_back(Make(("pointer" + n + ".cur").c_str(), kArrowHotX, kArrowHotY, Arrow(set)));
    out.push_back(Make(("hourgla" + n + ".cur").c_str(), kHourX, kHourY, Hourglass(set)));
    out.push_back(Make(("ibeam" + n + ".cur").c_str(), kBeamX, kBeamY, Beam(set)));
  }
  return out;
}

}  // namespace cursors
