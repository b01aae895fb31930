/*
 * Implements the picture classes on top of Surface. cSpriteBitmaps turns a sheet's key colour into
 * a per-pixel mask and whites out the transparent pixels, then draws cells through that mask with
 * the select row function. cSprite and cEasySprite each remember their last drawn position and the
 * one before it, plus a copy of what lay under them. StageToScreen copies the area covering both
 * positions from the stage to the window. cDIBSection keeps bottom-up blue-green-red rows padded
 * to 4 bytes and converts to and from Surface pixels.
 */
#include "gfx/pictures.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gfx/bmp_file.h"
#include "gfx/pixel_rows.h"

// ---------------------------------------------------------------- cBitmap

bool cBitmap::CreateAtSize(int width, int height) {
  // A size of zero or less leaves an empty surface and reports failure.
  if (width <= 0 || height <= 0) {
    picture_ = Surface();
    return false;
  }
  picture_ = Surface(width, height, kBlack);
  return true;
}

bool cBitmap::CreateFromFile(const std::string& path) {
  // Cleared first because Load_Bmp_File writes only on success, so a failed load leaves the bitmap
  // empty rather than keeping the old picture.
  picture_ = Surface();
  return Load_Bmp_File(path, picture_);
}

bool cBitmap::CreateFromPicture(std::span<const std::uint8_t> picture) {
  picture_ = Surface();
  return Decode_Bmp(picture, picture_);
}

// --------------------------------------------------------- cSpriteBitmaps

bool cSpriteBitmaps::Build(Surface picture, int columns, int rows, Pixel transparent) {
  *this = cSpriteBitmaps();
  // Columns or rows under 1 would divide by zero below.
  if (picture.Empty() || columns < 1 || rows < 1) return false;
  image_ = std::move(picture);
  columns_ = columns;
  rows_ = rows;
  // Integer division drops the remainder: a 100-pixel sheet of 7 columns gives 14-pixel cells, and
  // the 2 rightmost pixel columns belong to no cell.
  cell_width_ = image_.Width() / columns;
  cell_height_ = image_.Height() / rows;
  // More columns or rows than pixels gives a zero cell size, which is refused.
  if (cell_width_ < 1 || cell_height_ < 1) {
    *this = cSpriteBitmaps();
    return false;
  }
  // The mask marks the opaque pixels; every transparent pixel of the prepared
  // image ends white, whichever key the sheet uses.
  mask_.resize(std::size_t(image_.Width()) * std::size_t(image_.Height()));
  std::size_t i = 0;
  for (int py = 0; py < image_.Height(); ++py) {
    Pixel* row = image_.Row(py);
    for (int px = 0; px < image_.Width(); ++px, ++i) {
      // Transparency is an exact colour match with the key.
      bool opaque = row[px] != transparent;
      mask_[i] = opaque ? 1 : 0;
      if (!opaque) row[px] = kWhite;
    }
  }
  image_.TakeDirty();
  // A cell-sized scratch surface for TransparentDraw's build-surface path.
  build_ = Surface(cell_width_, cell_height_);
  return true;
}

bool cSpriteBitmaps::CreateFromFile(const std::string& path, int columns, int rows, const std::string&,
                                    Pixel transparent) {
  Surface picture;
  if (!Load_Bmp_File(path, picture)) {
    *this = cSpriteBitmaps();
    return false;
  }
  return Build(std::move(picture), columns, rows, transparent);
}

bool cSpriteBitmaps::CreateFromBitmap(const Surface& surface, int, int, Pixel transparent) {
  return Build(surface, 1, 1, transparent);
}

void cSpriteBitmaps::Draw_Masked(Surface& target, int x, int y, int cell, const Surface& source, int sx,
                                 int sy) const {
  // source/(sx, sy) is what stands in the target rectangle (the target itself
  // or the build surface); the result goes to the target at (x, y).
  Rect area = Intersect({x, y, cell_width_, cell_height_}, target.Bounds());
  if (area.Empty()) return;
  // The cell is entered as far as clipping cut off: drawn at x = -3, the copy starts 3 pixels into
  // the cell.
  int cx = CellX(cell) + (area.x - x), cy = CellY(cell) + (area.y - y);
  const auto select = Pixel_Rows().select;
  for (int row = 0; row < area.h; ++row) {
    const Pixel* img = image_.Row(cy + row) + cx;
    const std::uint8_t* m = mask_.data() + std::size_t(cy + row) * std::size_t(image_.Width()) + std::size_t(cx);
    // The underlying pixels are read from the source at the same clipped offset as the target.
    const Pixel* under = source.Row(sy + (area.y - y) + row) + sx + (area.x - x);
    Pixel* out = target.Row(area.y + row) + area.x;
    // As used here, select takes the image pixel where the mask is 1 and the under pixel where it
    // is 0, writing n pixels to out.
    select(img, m, under, out, area.w);
  }
  target.Touch(area);
}

void cSpriteBitmaps::TransparentDraw(Surface& target, int x, int y, int cell, bool use_build_surface) {
  // An empty sheet or a cell outside 1..Cells() draws nothing.
  if (!Valid_Cell(cell)) return;
  if (!use_build_surface) {
    // With the target as its own source, transparent pixels simply keep what is already there.
    Draw_Masked(target, x, y, cell, target, x, y);
    return;
  }
  // Compose on the build surface: target area in, cell over it, back in one copy.
  Blit(build_, 0, 0, target, x, y, cell_width_, cell_height_);
  // Composed at (0, 0) on build_ because build_ holds exactly one cell-sized area.
  Draw_Masked(build_, 0, 0, cell, build_, 0, 0);
  Blit(target, x, y, build_, 0, 0, cell_width_, cell_height_);
}

void cSpriteBitmaps::DirectBltSprite(Surface& target, int x, int y, int cell) const {
  if (!Valid_Cell(cell)) return;
  // Transparent pixels come out white here, since Build whitened them.
  Blit(target, x, y, image_, CellX(cell), CellY(cell), cell_width_, cell_height_);
}

void cSpriteBitmaps::Restore_Through_Mask(Surface& target, int x, int y, int cell,
                                          const Surface& background) const {
  if (!Valid_Cell(cell) || background.Empty()) return;
  // Clipped to the background store as well, so a store smaller than the cell is never read past
  // its edges.
  Rect area = Intersect({x, y, std::min(cell_width_, background.Width()), std::min(cell_height_, background.Height())},
                        target.Bounds());
  if (area.Empty()) return;
  int cx = CellX(cell) + (area.x - x), cy = CellY(cell) + (area.y - y);
  const auto select = Pixel_Rows().select;
  for (int row = 0; row < area.h; ++row) {
    const std::uint8_t* m = mask_.data() + std::size_t(cy + row) * std::size_t(image_.Width()) + std::size_t(cx);
    const Pixel* back = background.Row(area.y - y + row) + (area.x - x);
    Pixel* out = target.Row(area.y + row) + area.x;
    // out is both the fallback and the output, so transparent pixels stay untouched.
    select(back, m, out, out, area.w);
  }
  target.Touch(area);
}

// ---------------------------------------------------------------- sprites

namespace {
// Until the desktop size is known, an 800 x 600 desktop is assumed.
int g_offscreen_x = -800, g_offscreen_y = -600;
}  // namespace

// Only sprites constructed after this call start at the new origin.
void Set_Sprite_Offscreen_Origin(int x, int y) {
  g_offscreen_x = x;
  g_offscreen_y = y;
}

void Copy_Moved_Area(Surface& window, const Surface& stage, int previous_x, int previous_y, int drawn_x,
                     int drawn_y, int width, int height) {
  // Moving from (0, 0) to (20, 10) gives 30, more than 24, so two separate rectangles are copied.
  // Moving to (10, 10) gives 20, so one rectangle of (10 + width) x (10 + height) is copied from
  // (0, 0).
  if (std::abs(previous_x - drawn_x) + std::abs(previous_y - drawn_y) > 24) {
    Blit(window, previous_x, previous_y, stage, previous_x, previous_y, width, height);
    Blit(window, drawn_x, drawn_y, stage, drawn_x, drawn_y, width, height);
    return;
  }
  int left = std::min(previous_x, drawn_x), top = std::min(previous_y, drawn_y);
  Blit(window, left, top, stage, left, top, std::abs(drawn_x - previous_x) + width,
       std::abs(drawn_y - previous_y) + height);
}

// Both positions start at the off-screen origin, so before the first draw the sprite covers
// nothing visible.
cSprite::cSprite()
    : drawn_x_(g_offscreen_x), drawn_y_(g_offscreen_y), previous_x_(g_offscreen_x), previous_y_(g_offscreen_y) {}

void cSprite::SpriteData(cSpriteBitmaps* sheet) {
  sheet_ = sheet;
  // A null sheet gives a zero size, so Create then makes an empty store.
  width_ = sheet ? sheet->CellWidth() : 0;
  height_ = sheet ? sheet->CellHeight() : 0;
}

void cSprite::Create(int) {
  // The store's size is taken from the sheet at this moment, so SpriteData must come first; a
  // later sheet change does not resize it.
  background_ = Surface(width_, height_);
  stored_ = false;
}

void cSprite::StoreBackground(const Surface& source, int sx, int sy) {
  // With no store (Create not called, or zero size), stored_ stays false and restoring does
  // nothing.
  if (background_.Empty()) return;
  Blit(background_, 0, 0, source, sx, sy, width_, height_);
  stored_ = true;
}

void cSprite::RestoreBackground(Surface& target) const {
  // Restores at the last drawn position, so it must run before the next draw moves that position.
  if (stored_) Blit(target, drawn_x_, drawn_y_, background_, 0, 0, width_, height_);
}

void cSprite::RestoreBackground_TransparentDraw(Surface& target, int cell) const {
  if (stored_ && sheet_) sheet_->Restore_Through_Mask(target, drawn_x_, drawn_y_, cell, background_);
}

void cSprite::Move_To(int to_x, int to_y) {
  // The old drawn position becomes the previous one, which StageToScreen needs in order to clear
  // the old spot.
  previous_x_ = drawn_x_;
  previous_y_ = drawn_y_;
  drawn_x_ = to_x;
  drawn_y_ = to_y;
}

void cSprite::TransparentDraw(Surface& target, int to_x, int to_y, int cell, bool use_build_surface) {
  Move_To(to_x, to_y);
  cell_ = cell;
  if (sheet_) sheet_->TransparentDraw(target, to_x, to_y, cell, use_build_surface);
}

// Records the move and cell without drawing, so StageToScreen still copies both positions.
void cSprite::NoDraw(int to_x, int to_y, int cell) {
  Move_To(to_x, to_y);
  cell_ = cell;
}

void cSprite::StageToScreen(Surface& window, const Surface& stage) const {
  Copy_Moved_Area(window, stage, previous_x_, previous_y_, drawn_x_, drawn_y_, width_, height_);
}

cEasySprite::cEasySprite()
    : drawn_x_(g_offscreen_x), drawn_y_(g_offscreen_y), previous_x_(g_offscreen_x), previous_y_(g_offscreen_y) {}

void cEasySprite::SpriteData(const Surface* picture) { picture_ = picture; }

void cEasySprite::Create(int) {
  // The store takes the picture's size at this moment; a null picture gives an empty store.
  background_ = Surface(Width(), Height());
  stored_ = false;
}

void cEasySprite::DirectBltSprite(Surface& target, int to_x, int to_y) {
  previous_x_ = drawn_x_;
  previous_y_ = drawn_y_;
  drawn_x_ = to_x;
  drawn_y_ = to_y;
  // Positions are updated even when no picture is set.
  if (picture_) Blit(target, to_x, to_y, *picture_);
}

void cEasySprite::StoreBackground(const Surface& source, int sx, int sy) {
  if (background_.Empty()) return;
  Blit(background_, 0, 0, source, sx, sy, background_.Width(), background_.Height());
  stored_ = true;
}

void cEasySprite::RestoreBackground(Surface& target) const {
  if (stored_) Blit(target, drawn_x_, drawn_y_, background_);
}

void cEasySprite::StageToScreen(Surface& window, const Surface& stage) const {
  Copy_Moved_Area(window, stage, previous_x_, previous_y_, drawn_x_, drawn_y_, Width(), Height());
}

// ------------------------------------------------------------ cDIBSection

bool cDIBSection::Create(int width, int height) {
  // Reset first so that a refused size leaves an empty section.
  bits_.clear();
  width_ = height_ = bytes_per_line_ = 0;
  if (width <= 0 || height <= 0) return false;
  width_ = width;
  height_ = height;
  // 3 bytes per pixel rounded up to a multiple of 4: width 5 gives 15, stored as 16.
  bytes_per_line_ = (width * 3 + 3) / 4 * 4;
  bits_.assign(std::size_t(bytes_per_line_) * std::size_t(height), 0);
  return true;
}

void cDIBSection::LoadPictureBlt(const Surface& source, int left, int top, int width, int height) {
  if (width < 0) width = width_;
  if (height < 0) height = height_;
  // Clip to both the pixel surface (at 0, 0) and the source (at left, top).
  Rect area = Intersect({0, 0, std::min(width, width_), std::min(height, height_)},
                        {-left, -top, source.Width(), source.Height()});
  // The area is in pixel-surface coordinates; placing the source at (-left, -top) maps
  // pixel-surface column px to source column left + px. With left = 10 and a source 50 wide,
  // columns 0 to 39 are filled.
  for (int py = area.y; py < area.Bottom(); ++py) {
    const Pixel* src = source.Row(top + py) + left;
    // Pixel_At flips the row, since the bits store the bottom row first.
    std::uint8_t* dst = Pixel_At(area.x, py);
    for (int px = area.x; px < area.Right(); ++px, dst += 3) {
      Pixel p = src[px];
      // Bytes are stored as blue, green, red.
      dst[0] = std::uint8_t(Blue(p));
      dst[1] = std::uint8_t(Green(p));
      dst[2] = std::uint8_t(Red(p));
    }
  }
}

void cDIBSection::PaintPicture(Surface& target, int left, int top, int width, int height, int source_left,
                               int source_top) const {
  if (width < 0) width = width_;
  if (height < 0) height = height_;
  // Target rectangle (left, top, width, height) reads from (source_left, source_top).
  Rect area = Intersect({left, top, width, height}, target.Bounds());
  // Keeps reads inside the pixel surface: target column tx reads pixel-surface column tx - left +
  // source_left.
  area = Intersect(area, {left - source_left, top - source_top, width_, height_});
  if (area.Empty()) return;
  for (int ty = area.y; ty < area.Bottom(); ++ty) {
    const std::uint8_t* src = Pixel_At(area.x - left + source_left, ty - top + source_top);
    Pixel* dst = target.Row(ty);
    for (int tx = area.x; tx < area.Right(); ++tx, src += 3) dst[tx] = Rgb(src[2], src[1], src[0]);
  }
  // Marks exactly the written area as changed on the target.
  target.Touch(area);
}
