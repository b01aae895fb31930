// The picture classes every screen is drawn with: a surface (cBitmap), a
// sprite sheet cut into equal cells with a transparency mask
// (cSpriteBitmaps), a movable cell that remembers what lay under it
// (cSprite), the same for one whole surface (cEasySprite, the dialog
// windows), and a 24-bit pixel surface for per-pixel effects (cDIBSection).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/surface.h"

class cBitmap {
 public:
  bool CreateAtSize(int width, int height);
  bool CreateFromFile(const std::string& path);
  // A picture compiled into the program (BMP bytes).
  bool CreateFromPicture(std::span<const std::uint8_t> picture);
  int Width() const { return picture_.Width(); }
  int Height() const { return picture_.Height(); }
  Surface& Picture() { return picture_; }
  const Surface& Picture() const { return picture_; }
  // Copies the whole surface to (x, y) of the target.
  void RenderBitmap(Surface& target, int x, int y) const { Blit(target, x, y, picture_); }

 private:
  Surface picture_;
};

class cSpriteBitmaps {
 public:
  // Loads the picture and builds the mask from the transparent colour. The
  // mask path is accepted for the callers' sake and never used.
  bool CreateFromFile(const std::string& path, int columns, int rows, const std::string& mask_path,
                      Pixel transparent);
  // The whole surface becomes the sheet's one cell, whatever columns and rows say.
  bool CreateFromBitmap(const Surface& surface, int columns, int rows, Pixel transparent);

  bool Empty() const { return image_.Empty(); }
  int CellWidth() const { return cell_width_; }
  int CellHeight() const { return cell_height_; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int Cells() const { return columns_ * rows_; }
  // The prepared image: every transparent pixel is white.
  const Surface& Image() const { return image_; }
  // 1 where the image is opaque, 0 where transparent; row by row.
  std::uint8_t Mask(int x, int y) const { return mask_[std::size_t(y) * std::size_t(image_.Width()) + std::size_t(x)]; }
  // Top-left corner of a cell (cells count from 1, row by row).
  int CellX(int cell) const { return ((cell - 1) % columns_) * cell_width_; }
  int CellY(int cell) const { return ((cell - 1) / columns_) * cell_height_; }
  bool Valid_Cell(int cell) const { return !Empty() && cell >= 1 && cell <= Cells(); }

  // Draws the cell's opaque pixels at (x, y). With the build surface the
  // target area is composed off screen and copied back in one piece.
  void TransparentDraw(Surface& target, int x, int y, int cell, bool use_build_surface);
  // Copies the whole cell, transparent pixels included.
  void DirectBltSprite(Surface& target, int x, int y, int cell) const;
  // Puts back `background` (a cell-sized store) at (x, y) of the target only
  // where the cell is opaque.
  void Restore_Through_Mask(Surface& target, int x, int y, int cell, const Surface& background) const;

 private:
  bool Build(Surface picture, int columns, int rows, Pixel transparent);
  void Draw_Masked(Surface& target, int x, int y, int cell, const Surface& source, int sx, int sy) const;

  Surface image_;
  std::vector<std::uint8_t> mask_;
  Surface build_;
  int cell_width_ = 0, cell_height_ = 0, columns_ = 0, rows_ = 0;
};

// Where a sprite that was never drawn counts as being: fully off screen, at
// minus the desktop size. Set once the desktop size is known.
void Set_Sprite_Offscreen_Origin(int x, int y);

class cSprite {
 public:
  cSprite();
  // Assigns the sheet (shared, not owned); Width and Height become its cell size.
  void SpriteData(cSpriteBitmaps* sheet);
  // Makes a new, empty background store of Width x Height.
  void Create(int unused = 0);

  int x = 0, y = 0;  // kept by the caller; drawing does not use them
  int Width() const { return width_; }
  int Height() const { return height_; }
  int PreviousX() const { return previous_x_; }
  int PreviousY() const { return previous_y_; }
  int DrawnX() const { return drawn_x_; }
  int DrawnY() const { return drawn_y_; }
  int Cell() const { return cell_; }
  bool Background_Stored() const { return stored_; }
  const Surface& Background() const { return background_; }
  cSpriteBitmaps* Sheet() const { return sheet_; }

  void StoreBackground(const Surface& source, int sx, int sy);
  void RestoreBackground(Surface& target) const;
  // Puts the stored background back only where the given cell is opaque.
  void RestoreBackground_TransparentDraw(Surface& target, int cell) const;
  void TransparentDraw(Surface& target, int to_x, int to_y, int cell, bool use_build_surface);
  void NoDraw(int to_x, int to_y, int cell);
  // Copies from the stage to the window the area the last draw changed.
  void StageToScreen(Surface& window, const Surface& stage) const;

 private:
  void Move_To(int to_x, int to_y);
  cSpriteBitmaps* sheet_ = nullptr;
  Surface background_;
  int width_ = 0, height_ = 0;
  int drawn_x_, drawn_y_, previous_x_, previous_y_;
  int cell_ = 0;
  bool stored_ = false;
};

class cEasySprite {
 public:
  cEasySprite();
  void SpriteData(const Surface* picture);
  void Create(int unused = 0);

  int x = 0, y = 0;
  bool active = false;
  int Width() const { return picture_ ? picture_->Width() : 0; }
  int Height() const { return picture_ ? picture_->Height() : 0; }
  int PreviousX() const { return previous_x_; }
  int PreviousY() const { return previous_y_; }
  int DrawnX() const { return drawn_x_; }
  int DrawnY() const { return drawn_y_; }

  void DirectBltSprite(Surface& target, int to_x, int to_y);
  void StoreBackground(const Surface& source, int sx, int sy);
  void RestoreBackground(Surface& target) const;
  void StageToScreen(Surface& window, const Surface& stage) const;

 private:
  const Surface* picture_ = nullptr;
  Surface background_;
  int drawn_x_, drawn_y_, previous_x_, previous_y_;
  bool stored_ = false;
};

// The area a sprite's last move touched: one rectangle covering both
// positions, or the two rectangles separately when the sprite jumped more
// than 24 pixels (|dx| + |dy| > 24).
void Copy_Moved_Area(Surface& window, const Surface& stage, int previous_x, int previous_y, int drawn_x,
                     int drawn_y, int width, int height);

class cDIBSection {
 public:
  bool Create(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  int BytesPerScanLine() const { return bytes_per_line_; }
  std::uint8_t* DIBSectionBitsPtr() { return bits_.data(); }
  const std::uint8_t* DIBSectionBitsPtr() const { return bits_.data(); }

  // Copies from the source at (left, top) into the pixel surface at (0, 0); a
  // negative width or height means the pixel surface's own.
  void LoadPictureBlt(const Surface& source, int left, int top, int width = -1, int height = -1);
  // Copies from the pixel surface at (source_left, source_top) to (left, top)
  // of the target; a negative width or height means the pixel surface's own.
  void PaintPicture(Surface& target, int left, int top, int width = -1, int height = -1, int source_left = 0,
                    int source_top = 0) const;

  // Pixel (x, y) counted from the top, as (blue, green, red) bytes.
  std::uint8_t* Pixel_At(int px, int py) {
    return bits_.data() + std::size_t(height_ - 1 - py) * std::size_t(bytes_per_line_) + std::size_t(px) * 3;
  }
  const std::uint8_t* Pixel_At(int px, int py) const {
    return bits_.data() + std::size_t(height_ - 1 - py) * std::size_t(bytes_per_line_) + std::size_t(px) * 3;
  }

 private:
  int width_ = 0, height_ = 0, bytes_per_line_ = 0;
  std::vector<std::uint8_t> bits_;  // bottom row first
};
