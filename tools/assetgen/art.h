// The look of Brivale in one place: palette, light, line weights and fonts.
// Every picture generator draws with these constants so the game keeps one
// style (illuminated manuscript: parchment, oak, stone, gold leaf, jewels).
#pragma once

#include <cairo.h>

namespace art {

// A colour with channels in 0..1 (Cairo's convention).
struct Rgb {
  double r, g, b;
};

constexpr Rgb FromBytes(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
Rgb Mix(Rgb a, Rgb b, double t);       // t = 0 gives a, 1 gives b
Rgb Scale(Rgb c, double k);            // brighter (k > 1) or darker (k < 1), clamped
void SetSource(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

// --- Palette -----------------------------------------------------------------

// Ink and parchment.
constexpr Rgb kInk = FromBytes(43, 28, 18);
constexpr Rgb kInkFaded = FromBytes(98, 70, 46);
constexpr Rgb kParchment = FromBytes(238, 224, 190);
constexpr Rgb kParchmentLight = FromBytes(247, 238, 214);
constexpr Rgb kParchmentDark = FromBytes(204, 178, 132);
constexpr Rgb kParchmentBurnt = FromBytes(132, 92, 52);
// The paper of the hint bubbles: plain, so pictures set into it fit anywhere.
constexpr Rgb kBubblePaper = FromBytes(248, 240, 218);

// Gold leaf, from its deepest shadow to the glint.
constexpr Rgb kGoldShadow = FromBytes(92, 58, 14);
constexpr Rgb kGoldDark = FromBytes(150, 104, 28);
constexpr Rgb kGold = FromBytes(212, 164, 58);
constexpr Rgb kGoldLight = FromBytes(246, 214, 120);
constexpr Rgb kGoldGlint = FromBytes(255, 246, 206);

// Oak.
constexpr Rgb kOakDark = FromBytes(52, 30, 16);
constexpr Rgb kOak = FromBytes(104, 66, 34);
constexpr Rgb kOakLight = FromBytes(150, 102, 56);

// Grey stone and iron.
constexpr Rgb kStoneDark = FromBytes(82, 80, 78);
constexpr Rgb kStone = FromBytes(138, 134, 126);
constexpr Rgb kStoneLight = FromBytes(192, 186, 174);
constexpr Rgb kLimestone = FromBytes(226, 218, 198);
constexpr Rgb kIronDark = FromBytes(30, 31, 34);
constexpr Rgb kIron = FromBytes(72, 74, 80);
constexpr Rgb kIronLight = FromBytes(140, 144, 152);

// Velvet of the closing curtain.
constexpr Rgb kVelvetDeep = FromBytes(34, 4, 10);
constexpr Rgb kVelvet = FromBytes(110, 12, 28);
constexpr Rgb kVelvetSheen = FromBytes(178, 52, 62);

// Sky and land of painted scenes.
constexpr Rgb kSkyHigh = FromBytes(38, 70, 132);
constexpr Rgb kSkyLow = FromBytes(206, 216, 224);
constexpr Rgb kHill = FromBytes(74, 112, 52);
constexpr Rgb kHillFar = FromBytes(120, 146, 110);

// Outline of every object: a dark brown, never pure black.
constexpr Rgb kOutline = FromBytes(26, 16, 10);

// The six crystal colours (codes 2..7; Okabe-Ito, distinct for the common
// colour-vision deficiencies). Index = crystal code; 0 and 1 are unused here
// (code 1 is the multi-coloured crystal, a prism of all six).
constexpr Rgb kCrystal[8] = {
    {0, 0, 0},
    {1, 1, 1},
    FromBytes(213, 94, 0),     // 2 vermillion: circle
    FromBytes(240, 228, 66),   // 3 yellow: triangle
    FromBytes(0, 158, 115),    // 4 bluish green: square
    FromBytes(0, 114, 178),    // 5 blue: diamond
    FromBytes(86, 180, 233),   // 6 sky blue: cross
    FromBytes(204, 121, 167),  // 7 reddish purple: crescent
};

// Key colours of the sprite sheets: no opaque pixel may come within a
// channel sum of kKeyMargin of magenta.
constexpr Rgb kKeyMagenta = FromBytes(255, 0, 255);
constexpr Rgb kKeyWhite = FromBytes(255, 255, 255);
constexpr int kKeyMargin = 60;

// --- Light and drawing ---------------------------------------------------------

// One light for everything, from the top left: a unit vector pointing from
// the light towards the scene (highlights face up-left, shadows fall down-right).
constexpr double kLightDx = 0.70710678;
constexpr double kLightDy = 0.70710678;

// Line weights in pixels.
constexpr double kOutlineMap = 1.0;   // objects at map scale and cursors
constexpr double kOutlineUi = 1.5;    // interface pieces (frames, plaques)
constexpr double kInkLine = 1.2;      // pen strokes on parchment
constexpr int kBevel = 2;             // raised edges of carved pieces

// --- Fonts ---------------------------------------------------------------------

// Two families only: EB Garamond for all text and titles, and the Linux
// Libertine Initials for the one illuminated capital of a title.
enum class Face {
  Text,         // EB Garamond 12 Regular
  TextItalic,   // EB Garamond 12 Italic
  TextBold,     // EB Garamond 12 Bold
  TextSmall,    // EB Garamond 08 Regular (optical size for small text)
  Initials,     // Linux Libertine Initials (decorated capitals)
};

const char* FontPath(Face face);

// The Cairo font face for `face`, loaded once through FreeType and kept for
// the whole run. Exits with a message when the font file is missing.
cairo_font_face_t* Font(Face face);

// The index of a glyph by its name in the font ("one.tablining", "a.sc"),
// or by its Unicode code point; 0 when the font has no such glyph.
unsigned long GlyphIndex(Face face, const char* name);
unsigned long GlyphIndexOf(Face face, unsigned long codepoint);

// Selects `face` at `size` pixels with fixed, hinting-free rendering options
// (the same glyph pixels on every machine with the same libraries).
void UseFont(cairo_t* cr, Face face, double size);

}  // namespace art
