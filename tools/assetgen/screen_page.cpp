/*
 * Builds the framed parchment page shared by several screens and draws lettering on it. Framed
 * paints the parchment pixel by pixel into the area inside the frame, then draws the oak frame and
 * corner bosses over the border. Title and InkCaption draw on a context over such a page, centring
 * their text on cx.
 */
#include "screen_page.h"

#include <algorithm>
#include <cmath>

#include "draw.h"
#include "ornaments.h"
#include "textures.h"

namespace page {

canvas::Surface Framed(std::uint32_t seed, art::Rgb gem) {
  canvas::Surface picture = canvas::NewSurface(kWidth, kHeight);
  cairo_surface_t* s = picture.get();
  // With an 800 x 600 page and a 24-pixel frame, this is the 752 x 552 area at (24, 24).
  const canvas::Rect inside{kFrame, kFrame, kWidth - 2 * kFrame, kHeight - 2 * kFrame};
  canvas::PaintPixels(s, inside, [&](int x, int y) {
    // The callback's x and y are relative to `inside`, so adding inside.x and inside.y samples the
    // parchment at page coordinates.
    art::Rgb c = textures::Parchment(inside.x + x, inside.y + y, seed);
    // The burn is computed in the inside's own coordinates over a 90-pixel margin; seed + 1 keeps
    // its noise apart from the parchment's.
    const double burn = textures::EdgeBurn(x, y, inside.w, inside.h, 90, seed + 1);
    c = art::Mix(c, art::kParchmentBurnt, 0.6 * burn);
    // Aged towards the corners, brightest where the light falls (upper left of centre).
    const double dx = (x - inside.w * 0.45) / inside.w, dy = (y - inside.h * 0.4) / inside.h;
    // At the light's centre the factor is 1.02. At the inside's top-left corner dx = -0.45 and dy
    // = -0.4, so 0.3625 * 0.22 gives about 0.94.
    c = art::Scale(c, 1.02 - 0.22 * (dx * dx + dy * dy));
    // Only the top and left edges get the frame's shadow: exp(-x/4) is 1 at the edge and about
    // 0.08 ten pixels in.
    const double shadow = std::max(std::exp(-x / 4.0), std::exp(-y / 4.0));
    return art::Scale(c, 1.0 - 0.45 * shadow);
  });
  // The frame is drawn after the pixels, so it covers the border that PaintPixels left untouched.
  ornaments::OakFrame(s, {0, 0, kWidth, kHeight}, kFrame, seed + 2);
  canvas::Context cr = canvas::NewContext(s);
  ornaments::FrameBosses(cr.get(), {0, 0, kWidth, kHeight}, kFrame, 0, gem);
  return picture;
}

void Title(cairo_t* cr, const char* text, double cx, double baseline, double size) {
  draw::TextStyle style;
  style.face = art::Face::Text;
  style.size = size;
  style.outline = 1.2;
  style.shadow = 2.2;
  style.shadow_alpha = 0.45;
  style.tracking = 1;
  const double w = draw::TextWidth(cr, text, style);
  // The text width is measured with the same style, tracking included, so the text starts at cx -
  // w/2, rounded to a whole pixel.
  draw::LetteredText(cr, text, std::round(cx - w / 2), baseline, style);
  // The rule runs 40 pixels past each end of the text and sits 0.2 * size below the baseline,
  // which is about 9 pixels for size 46.
  ornaments::GildedRule(cr, cx - w / 2 - 40, cx + w / 2 + 40, baseline + size * 0.2);
}

void InkCaption(cairo_t* cr, const char* text, double cx, double baseline, double size) {
  draw::TextStyle style;
  style.face = art::Face::TextItalic;
  style.size = size;
  style.gold = false;
  style.ink = art::kInkFaded;
  draw::CentredText(cr, text, cx, baseline, style);
}

}  // namespace page
