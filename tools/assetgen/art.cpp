/*
 * Provides small colour helpers and a lazily filled, process-wide font cache for the picture
 * generators. Font loads a face through FreeType on its first request and wraps it as a Cairo
 * face. GlyphIndex, GlyphIndexOf and UseFont all go through Font, so any of them may be the first
 * call for a face. A missing font file or a FreeType start failure ends the process rather than
 * returning an error.
 */
#include "art.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace art {

Rgb Mix(Rgb a, Rgb b, double t) {
  // The result is not clamped, so t outside 0..1 extrapolates; halfway between 0.2 and 0.6 gives
  // 0.4.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb c, double k) {
  // Each channel is clamped on its own, so 0.8 scaled by 1.5 becomes 1.0 while the others keep
  // growing, and the hue can shift.
  return {std::clamp(c.r * k, 0.0, 1.0), std::clamp(c.g * k, 0.0, 1.0),
          std::clamp(c.b * k, 0.0, 1.0)};
}

void SetSource(cairo_t* cr, Rgb c, double alpha) {
  if (alpha >= 1.0)
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
  else
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

const char* FontPath(Face face) {
  switch (face) {
    case Face::Text: return "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf";
    case Face::TextItalic: return "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Italic.otf";
    case Face::TextBold: return "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Bold.otf";
    case Face::TextSmall: return "/usr/share/fonts/opentype/ebgaramond/EBGaramond08-Regular.otf";
    case Face::Initials: return "/usr/share/fonts/opentype/linux-libertine/LinLibertine_I.otf";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

namespace {

// This must equal the number of Face enumerators, because the enum value is used directly as the
// array index.
constexpr int kFaceCount = 5;

struct FontCache {
  FT_Library library = nullptr;
  cairo_font_face_t* faces[kFaceCount] = {};
  FT_Face ft_faces[kFaceCount] = {};
};

FontCache& Cache() {
  // Loaded faces stay alive until the process ends: Cairo keeps scaled fonts
  // in its own caches, so releasing them early would not free anything.
  static FontCache cache;
  return cache;
}

}  // namespace

cairo_font_face_t* Font(Face face) {
  FontCache& cache = Cache();
  const int index = static_cast<int>(face);
  if (cache.faces[index]) return cache.faces[index];
  if (!cache.library && FT_Init_FreeType(&cache.library) != 0) {
    std::fprintf(stderr, "assetgen: cannot start FreeType\n");
    std::exit(1);
  }
  FT_Face ft = nullptr;
  if (FT_New_Face(cache.library, FontPath(face), 0, &ft) != 0) {
    std::fprintf(stderr, "assetgen: cannot open font %s (install the font packages with scripts/setup)\n",
                 FontPath(face));
    std::exit(1);
  }
  // The FreeType face is kept for the glyph lookups and stays open for as long as the Cairo face
  // built on it.
  cache.ft_faces[index] = ft;
  cache.faces[index] = cairo_ft_font_face_create_for_ft_face(ft, FT_LOAD_NO_HINTING);
  return cache.faces[index];
}

unsigned long GlyphIndex(Face face, const char* name) {
  // Called for its side effect of loading the face, so that ft_faces holds it below.
  Font(face);
  FT_Face ft = Cache().ft_faces[static_cast<int>(face)];
  return FT_Get_Name_Index(ft, name);
}

unsigned long GlyphIndexOf(Face face, unsigned long codepoint) {
  Font(face);
  return FT_Get_Char_Index(Cache().ft_faces[static_cast<int>(face)], codepoint);
}

void UseFont(cairo_t* cr, Face face, double size) {
  cairo_set_font_face(cr, Font(face));
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
  // Cairo copies the options, so they can be destroyed right after.
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

}  // namespace art
