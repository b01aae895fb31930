// assetgen: draws the game's pictures and pointers at build time.
//
//   assetgen --assets DIR --images DIR --embedded DIR --contact FILE.png [--icons DIR]
//
// --assets: hand-written sources (levels, scores, palettes) read by the
//           generators that need them
// --images: the program folder's images/ (sprite sheets, pictures, fonts
//           and their width files, pointer files)
// --embedded: pictures compiled into the executable (screens, misc atlas,
//           help pages, icon)
// --contact: a PNG sheet showing everything, for review
// --icons:  the desktop's application icon, one PNG per size (NxN.png)
//
// Every output depends only on the code and the sources: fixed seeds, no
// clock, no locale. Only the timing line printed at the end varies.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "app_icon.h"
#include "audio/audio_assets.h"
#include "bmp_writer.h"
#include "catalogue.h"
#include "contact_sheet.h"
#include "cur_writer.h"
#include "cursors.h"
#include "make_all.h"
#include "previews.h"

namespace {

struct Options {
  std::string assets, images, embedded, contact, icons;
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    std::string* target = nullptr;
    if (std::strcmp(a, "--assets") == 0) target = &o.assets;
    else if (std::strcmp(a, "--images") == 0) target = &o.images;
    else if (std::strcmp(a, "--embedded") == 0) target = &o.embedded;
    else if (std::strcmp(a, "--contact") == 0) target = &o.contact;
    else if (std::strcmp(a, "--icons") == 0) target = &o.icons;
    if (!target || i + 1 >= argc) {
      std::fprintf(stderr, "assetgen: unexpected argument %s\n", a);
      return false;
    }
    *target = argv[++i];
  }
  if (o.images.empty() || o.embedded.empty() || o.contact.empty()) {
    std::fprintf(stderr, "usage: assetgen --assets DIR --images DIR --embedded DIR --contact FILE.png [--icons DIR]\n");
    return false;
  }
  return true;
}

bool MakeFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) std::fprintf(stderr, "assetgen: cannot create %s: %s\n", path.c_str(), ec.message().c_str());
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  Options options;
  if (!Parse(argc, argv, options)) return 2;
  if (!MakeFolder(options.images) || !MakeFolder(options.embedded)) return 1;
  const std::filesystem::path contact_dir = std::filesystem::path(options.contact).parent_path();
  if (!contact_dir.empty() && !MakeFolder(contact_dir.string())) return 1;

  bool ok = true;
  int files = 0;
  auto count = [&](bool written) {
    ok = ok && written;
    files += written ? 1 : 0;
  };

  const catalogue::Catalogue made = makeall::Everything();
  for (const catalogue::Picture& p : made.pictures)
    count(bmp::Write24((p.folder == catalogue::Folder::Images ? options.images : options.embedded) + "/" + p.file,
                       p.picture.get()));
  for (const catalogue::Text& t : made.texts)
    count(fileout::WriteFile(options.images + "/" + t.file, fileout::Bytes(t.content.begin(), t.content.end())));

  const std::vector<cursors::Cursor> pointers = cursors::Build();
  for (const cursors::Cursor& c : pointers)
    count(cur::Write(options.images + "/" + c.file, c.picture.get(), c.hotspot_x, c.hotspot_y));

  if (!options.icons.empty()) {
    const bool written = appicon::WriteAll(options.icons);
    ok = ok && written;
    files += written ? int(std::size(appicon::kSizes)) : 0;
  }

  count(contact::Write(options.contact, made, previews::Build(options.images, options.embedded), pointers));

  // The sounds: effects into the embedded folder, music beside the images.
  const std::string music = (std::filesystem::path(options.images) / ".." / "music").lexically_normal().string();
  ok = sound::Generate_Audio(options.assets, options.embedded, music, files) && ok;

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assetgen: %d files in %.2f s\n", files, seconds);
  return ok ? 0 : 1;
}
