/*
 * Builds one PNG that shows every generated picture, the loading and curtain previews, the screen
 * previews and the pointers. Write gathers labelled pictures, flows them into rows no wider than
 * kMaxWidth, and puts a row of pointer cells beneath, so the sheet's full size is known before
 * anything is drawn. The PNG goes to path + ".part" and is renamed over path only after a
 * successful write.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cstdio>

#include "cur_writer.h"
#include "draw.h"
#include "misc_atlas.h"
#include "textures.h"

namespace contact {

namespace {

constexpr int kMargin = 20;
constexpr int kLabel = 22;
constexpr int kMaxWidth = 1440;
constexpr int kZoom = 4;

// The baseline sits 15 below y, so y is the label's top; kLabel leaves the room above each
// picture.
void Label(cairo_t* cr, const std::string& text, double x, double y) {
  draw::TextStyle style;
  style.size = 15;
  style.gold = false;
  style.ink = art::kInk;
  draw::LetteredText(cr, text.c_str(), x, y + 15, style);
}

// The source is offset so from's top-left lands at (x, y), and the rectangle copies just from.w ×
// from.h.
void CopyRegion(cairo_t* cr, cairo_surface_t* src, const canvas::Rect& from, double x, double y) {
  cairo_save(cr);
  cairo_set_source_surface(cr, src, x - from.x, y - from.y);
  cairo_rectangle(cr, x, y, from.w, from.h);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The loading screen around its word and indicator (frame 1), on black.
canvas::Surface LoadingPreview(cairo_surface_t* misc) {
  canvas::Surface s = canvas::NewSurface(200, 70);
  canvas::Context cr = canvas::NewContext(s.get());
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_paint(cr.get());
  // Window (329, 286) and (460, 307), shown from (300, 270).
  CopyRegion(cr.get(), misc, misc::Find("loading_word")->rect, 29, 16);
  // Offsets are window points less the view origin: 329 − 300 = 29 and 286 − 270 = 16 for the
  // word, 460 − 300 = 160 and 307 − 270 = 37 for the indicator.
  CopyRegion(cr.get(), misc, misc::Find("loading_frame_1")->rect, 160, 37);
  return s;
}

// The closed curtain: the curtain column repeated across.
canvas::Surface CurtainPreview(cairo_surface_t* misc) {
  const canvas::Rect column = misc::Find("curtain")->rect;
  canvas::Surface s = canvas::NewSurface(160, column.h);
  canvas::Context cr = canvas::NewContext(s.get());
  // Copies the column at every x from 0 to 159.
  for (int x = 0; x < 160; ++x) CopyRegion(cr.get(), misc, column, x, 0);
  return s;
}

canvas::Surface Magnified(cairo_surface_t* src, int zoom) {
  const int w = canvas::Width(src) * zoom, h = canvas::Height(src) * zoom;
  canvas::Surface s = canvas::NewSurface(w, h);
  canvas::Context cr = canvas::NewContext(s.get());
  cairo_scale(cr.get(), zoom, zoom);
  cairo_set_source_surface(cr.get(), src, 0, 0);
  // Nearest filtering shows each source pixel as a sharp zoom × zoom block instead of a blur; the
  // filter is set on the source just installed.
  cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
  cairo_paint(cr.get());
  return s;
}

}  // namespace

bool Write(const std::string& path, const catalogue::Catalogue& made, const std::vector<previews::Preview>& screens,
           const std::vector<cursors::Cursor>& pointers) {
  cairo_surface_t* misc = made.Find("misc.bmp");
  std::vector<Picture> pictures;
  // Each catalogue picture is labelled with its file name, two spaces and its note.
  for (const catalogue::Picture& p : made.pictures) pictures.push_back({p.file + "  " + p.note, p.picture.get()});
  canvas::Surface loading = LoadingPreview(misc);
  canvas::Surface curtain = CurtainPreview(misc);
  // The 200 × 70 loading preview magnified to 600 × 210.
  canvas::Surface loading_big = Magnified(loading.get(), 3);
  std::vector<Picture> all = pictures;
  all.push_back({"curtain (column 573 repeated)", curtain.get()});
  all.push_back({"loading screen", loading.get()});
  all.push_back({"loading screen x3", loading_big.get()});
  for (const previews::Preview& p : screens) all.push_back({p.name, p.picture.get()});

  // Flow layout in rows.
  struct Placed {
    const Picture* picture;
    int x, y;
  };
  std::vector<Placed> placed;
  // Rows begin 30 below the top margin, leaving room for the title drawn at baseline kMargin + 18.
  int x = kMargin, y = kMargin + 30, row_height = 0, width = 0;
  // A 1 × 1 scratch surface supplies a context just for measuring labels.
  canvas::Surface scratch = canvas::NewSurface(1, 1);
  canvas::Context measure = canvas::NewContext(scratch.get());
  for (const Picture& p : all) {
    draw::TextStyle label_style;
    label_style.size = 15;
    const int label_width = static_cast<int>(draw::TextWidth(measure.get(), p.name.c_str(), label_style)) + 4;
    // A slot is as wide as the wider of its picture and its label.
    const int w = std::max(canvas::Width(p.surface), label_width), h = canvas::Height(p.surface) + kLabel;
    // A row wraps when this slot would pass kMaxWidth; the x > kMargin test keeps a picture wider
    // than the limit on a row of its own instead of wrapping again.
    if (x + w + kMargin > kMaxWidth && x > kMargin) {
      x = kMargin;
      y += row_height + kMargin;
      row_height = 0;
    }
    placed.push_back({&p, x, y});
    width = std::max(width, x + w + kMargin);
    x += w + kMargin;
    row_height = std::max(row_height, h);
  }
  // The pointers: a row of cells, each 1:1 on light and dark and magnified.
  const int cell = cur::kSize * kZoom + 2 * cur::kSize + 3 * 8;
  const int cursor_y = y + row_height + kMargin;
  const int cursor_h = kLabel + cur::kSize * kZoom + 10;
  // The pointer row can make the sheet wider than any picture row.
  width = std::max(width, kMargin + static_cast<int>(pointers.size()) * (cell + kMargin));
  const int height = cursor_y + cursor_h + kMargin;

  canvas::Surface sheet = canvas::NewSurface(width, height);
  canvas::Context context = canvas::NewContext(sheet.get());
  cairo_t* cr = context.get();
  cairo_set_source_rgb(cr, 0.86, 0.85, 0.82);
  cairo_paint(cr);
  draw::TextStyle title;
  title.size = 22;
  title.gold = false;
  draw::LetteredText(cr, "Brivale: generated pictures and pointers", kMargin, kMargin + 18, title);
  for (const Placed& p : placed) {
    Label(cr, p.picture->name, p.x, p.y);
    // Each picture sits kLabel below its slot's top, under its label.
    cairo_set_source_surface(cr, p.picture->surface, p.x, p.y + kLabel);
    cairo_paint(cr);
  }
  int cx = kMargin;
  for (const cursors::Cursor& c : pointers) {
    char label[96];
    // snprintf cuts a long name down to fit the 96-byte buffer.
    std::snprintf(label, sizeof label, "%s  hotspot (%d, %d)", c.file.c_str(), c.hotspot_x, c.hotspot_y);
    Label(cr, label, cx, cursor_y);
    const int top = cursor_y + kLabel;
    // 1:1 on a light and on a dark ground.
    cairo_rectangle(cr, cx, top, cur::kSize + 8, cur::kSize + 8);
    art::SetSource(cr, art::kParchmentLight);
    cairo_fill(cr);
    cairo_rectangle(cr, cx, top + cur::kSize + 12, cur::kSize + 8, cur::kSize + 8);
    art::SetSource(cr, art::kOakDark);
    cairo_fill(cr);
    // The pointer is drawn 4 pixels inside each swatch: top + 4 on light, top + kSize + 16 on
    // dark.
    cairo_set_source_surface(cr, c.picture.get(), cx + 4, top + 4);
    cairo_paint(cr);
    cairo_set_source_surface(cr, c.picture.get(), cx + 4, top + cur::kSize + 16);
    cairo_paint(cr);
    // Magnified on a checkerboard, the hotspot marked.
    const int mx = cx + cur::kSize + 16;
    for (int j = 0; j < cur::kSize; ++j)
      for (int i = 0; i < cur::kSize; ++i) {
        // The checkerboard squares are 4 × 4 source pixels, coloured by the parity of i / 4 + j /
        // 4.
        const bool dark = ((i / 4) + (j / 4)) % 2;
        cairo_set_source_rgb(cr, dark ? 0.55 : 0.75, dark ? 0.55 : 0.75, dark ? 0.58 : 0.78);
        cairo_rectangle(cr, mx + i * kZoom, top + j * kZoom, kZoom, kZoom);
        cairo_fill(cr);
      }
    canvas::Surface big = Magnified(c.picture.get(), kZoom);
    cairo_set_source_surface(cr, big.get(), mx, top);
    cairo_paint(cr);
    // The half-pixel offset puts the 1-pixel stroke on pixel centres, and kZoom − 1 keeps the box
    // inside the hotspot's magnified pixel.
    cairo_rectangle(cr, mx + c.hotspot_x * kZoom + 0.5, top + c.hotspot_y * kZoom + 0.5, kZoom - 1, kZoom - 1);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cx += cell + kMargin;
  }
  // Flushing makes sure all of Cairo's drawing is in the surface's memory before it is written
  // out.
  cairo_surface_flush(sheet.get());
  const std::string temp = path + ".part";
  if (cairo_surface_write_to_png(sheet.get(), temp.c_str()) != CAIRO_STATUS_SUCCESS ||
      std::rename(temp.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace contact
