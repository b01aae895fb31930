// The files assetgen writes: pictures for the program folder's images/ or
// for the executable, and the font width files.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace catalogue {

enum class Folder { Images, Embedded };

struct Picture {
  std::string file;  // "cellsbig.bmp"
  Folder folder;
  canvas::Surface picture;
  std::string note;  // what the contact sheet says beside the name (grid, key)
};

struct Text {
  std::string file;
  std::string content;
};

struct Catalogue {
  std::vector<Picture> pictures;
  std::vector<Text> texts;

  void Add(std::string file, Folder folder, canvas::Surface picture, std::string note = {}) {
    pictures.push_back({std::move(file), folder, std::move(picture), std::move(note)});
  }
  cairo_surface_t* Find(const std::string& file) const {
    for (const Picture& p : pictures)
      if (p.file == file) return p.picture.get();
    return nullptr;
  }
};

}  // namespace catalogue
