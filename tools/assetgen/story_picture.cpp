/*
 * Draws the story screen onto a framed page: a title, gilded rules bounding the band left for the
 * tale, an item over two crossed swords at lower right, and vines and gems in the margins. Sword
 * draws one sword about the current origin, so Build translates once and calls it twice with
 * mirrored angles.
 */
#include "story_picture.h"

#include <cmath>

#include "crystals.h"
#include "draw.h"
#include "items_art.h"
#include "ornaments.h"
#include "screen_page.h"

namespace story {

namespace {

// A fixed seed makes every build give the same page; the vines use offsets from it.
constexpr std::uint32_t kSeed = 0x5702E7u;

// The blade runs upward (negative y) from -8 to a point at -68, the guard lies at y -9 to -5.6,
// the grip spans -6 to 6 and the pommel sits at 8. save and restore keep the rotation local to
// this sword.
void Sword(cairo_t* cr, double angle) {
  cairo_save(cr);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, -2.2, -8);
  cairo_line_to(cr, -2.2, -62);
  cairo_line_to(cr, 0, -68);
  cairo_line_to(cr, 2.2, -62);
  cairo_line_to(cr, 2.2, -8);
  cairo_close_path(cr);
  // The gradient runs across the blade's width, bright on the left and dark on the right.
  cairo_pattern_t* steel = cairo_pattern_create_linear(-2.2, 0, 2.2, 0);
  art::AddStop(steel, 0, art::FromBytes(240, 242, 246));
  art::AddStop(steel, 1, art::FromBytes(110, 114, 126));
  cairo_set_source(cr, steel);
  // fill_preserve keeps the blade's path so that it can then be outlined.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(steel);
  art::SetSource(cr, art::kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Guard and grip share one path, so a single gold fill and a single stroke cover both.
  cairo_rectangle(cr, -9, -9, 18, 3.4);
  cairo_rectangle(cr, -1.6, -6, 3.2, 12);
  cairo_pattern_t* g = draw::GoldGradient(-9, -9, 9, 6);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  art::SetSource(cr, art::kOutline);
  cairo_stroke(cr);
  draw::Boss(cr, 0, 8, 3, art::kGoldShadow, art::kGoldLight);
  cairo_restore(cr);
}

}  // namespace

canvas::Surface Build() {
  canvas::Surface picture = page::Framed(kSeed, art::kCrystal[4]);
  canvas::Context context = canvas::NewContext(picture.get());
  cairo_t* cr = context.get();
  page::Title(cr, "The Tale of Brivale", 400, 92, 46);
  // A rule above and below the band of the tale.
  ornaments::GildedRule(cr, 200, 600, 136);
  ornaments::GildedRule(cr, 200, 600, 460);
  // The King's crown over crossed swords, lower right.
  cairo_save(cr);
  cairo_translate(cr, 650, 540);
  // Angles of plus and minus 0.6 radians (about 34 degrees) cross the blades in an X about (650,
  // 540).
  Sword(cr, -0.6);
  Sword(cr, 0.6);
  cairo_restore(cr);
  // Drawn after the swords, at y 488 above their crossing, so it lies over the blades.
  items::Item(cr, 8, art::kCrystal[2], 650, 488, 56);
  // Margins: vines, and crystals at the corners of the band.
  ornaments::Vine(cr, 40, 150, 40, 450, kSeed + 3);
  ornaments::Vine(cr, 760, 150, 760, 450, kSeed + 4);
  // There are six gems on each side, at y 170 to 420 in steps of 50. The left side runs colours
  // 2..7 and the right side 7..2, so the two margins mirror each other.
  for (int i = 0; i < 6; ++i) {
    crystals::Gem(cr, 2 + i, 96, 170 + i * 50, 9, 7.8);
    crystals::Gem(cr, 7 - i, 704, 170 + i * 50, 9, 7.8);
  }
  // Flushing writes any pending drawing to the surface before it is returned as pixels.
  cairo_surface_flush(picture.get());
  return picture;
}

}  // namespace story
