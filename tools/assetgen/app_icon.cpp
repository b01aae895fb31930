#include "app_icon.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "crystals.h"
#include "draw.h"
#include "file_out.h"
#include "items_art.h"

namespace appicon {

using art::Rgb;

namespace {

constexpr Rgb kNight = art::FromBytes(20, 30, 70);

// The proportions of one size, in its own pixels. Small sizes get whole
// pixel places and 1 px lines; large ones are the 64 px design scaled up.
struct Layout {
  double centre;      // of the roundel and the gem
  double radius;      // outer edge of the gold ring
  double ring;        // width of the gold ring
  double gem_rx, gem_ry;
  bool stars;         // small stars in the sky
  bool sparkle;       // a four-rayed glint on the gem's lit corner
};

Layout For(int n) {
  if (n == 16) return {8, 8, 1.25, 6, 5, false, false};
  if (n == 32) return {16, 15.75, 2, 12, 10, false, false};
  const double k = n / 64.0;
  return {32 * k, 30.5 * k, 4 * k, 22 * k, 19 * k, n >= 128, true};
}

void Roundel(cairo_t* cr, const Layout& l, int n) {
  const double c = l.centre;
  cairo_arc(cr, c, c, l.radius, 0, 2 * M_PI);
  cairo_pattern_t* gold = draw::GoldGradient(c - l.radius, c - l.radius, c + l.radius, c + l.radius);
  cairo_set_source(cr, gold);
  cairo_fill(cr);
  cairo_pattern_destroy(gold);
  const double inner = l.radius - l.ring;
  cairo_arc(cr, c, c, inner, 0, 2 * M_PI);
  cairo_pattern_t* sky = draw::Vertical(c - inner, c + inner, art::kSkyHigh, kNight);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  if (l.stars) {
    // A few fixed stars in the free corners of the sky (units of the 64 px design).
    static const double kStars[][3] = {{14, 17, 1.6}, {50, 15, 1.3}, {47, 50, 1.1}, {17, 48, 1.2}, {31, 7.5, 1.0}};
    const double k = n / 64.0;
    for (const auto& s : kStars) items::Sparkle(cr, s[0] * k, s[1] * k, s[2] * k, 0.75);
  }
  // A dark line where the gold meets the sky, and around the whole roundel
  // once it is large enough for two lines.
  if (n >= 32) {
    const double line = n >= 48 ? n / 64.0 : 0.75;
    art::SetSource(cr, art::kOutline, 0.8);
    cairo_set_line_width(cr, line);
    cairo_arc(cr, c, c, inner, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, l.radius - line / 2, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
}

}  // namespace

canvas::Surface Draw(int n) {
  canvas::Surface s = canvas::NewSurface(n, n);
  canvas::Context context = canvas::NewContext(s.get());
  cairo_t* cr = context.get();
  const Layout l = For(n);
  Roundel(cr, l, n);
  const double c = l.centre;
  if (n >= 48) {
    // The gem's shadow on the sky, towards the bottom right.
    crystals::GemPath(cr, c + n / 40.0, c + n / 40.0, l.gem_rx, l.gem_ry);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
  }
  // The gem is drawn in the 16 px proportions its outline and facets were
  // made for, then scaled: the lines grow with the picture.
  const double k = n >= 48 ? n / 64.0 : 1.0;
  cairo_save(cr);
  cairo_scale(cr, k, k);
  crystals::Light light;
  light.engraved = n > 16;
  crystals::Gem(cr, 1, c / k, c / k, l.gem_rx / k, l.gem_ry / k, light);
  cairo_restore(cr);
  if (l.sparkle) items::Sparkle(cr, c - l.gem_rx * 0.5, c - l.gem_ry, l.gem_ry * 0.3, 0.95);
  return s;
}

bool WriteAll(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  bool ok = true;
  for (int n : kSizes) {
    canvas::Surface icon = Draw(n);
    fileout::Bytes png;
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
      auto* out = static_cast<fileout::Bytes*>(closure);
      out->insert(out->end(), data, data + length);
      return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(icon.get(), append, &png) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "assetgen: cannot encode the %d px icon\n", n);
      ok = false;
      continue;
    }
    ok = fileout::WriteFile(folder + "/" + std::to_string(n) + "x" + std::to_string(n) + ".png", png) && ok;
  }
  return ok;
}

}  // namespace appicon
