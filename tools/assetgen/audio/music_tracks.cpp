/*
 * Writes the fixed list of music modules, one per stem. Each stem's score text is read, parsed,
 * arranged into an XM module, brought to the shared loudness and peak limit, reported on stdout
 * and written out. A failure at any step is printed to stderr and the loop goes on with the next
 * stem, so one bad score does not stop the others. `files` is added to, not reset, and counts only
 * the files written.
 */
#include "audio/music_tracks.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "audio/arrange.h"
#include "audio/module_level.h"
#include "audio/score.h"

namespace music {

namespace {
const char* const kStems[] = {"menu", "bgmusic1", "bgmusic2", "bgmusic3", "wendra", "gamecmpl", "gameover"};

// Reads the whole file as bytes; false only when it cannot be opened.
bool Read_Text(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}
}  // namespace

bool Write_Music(const std::string& assets, const std::string& music_folder, int& files) {
  bool ok = true;
  for (const char* stem : kStems) {
    const std::string source = assets + "/music/" + stem + ".txt";
    std::string text, error;
    score::Song song;
    xm::Module module;
    if (!Read_Text(source, text)) {
      std::fprintf(stderr, "assetgen: cannot read %s\n", source.c_str());
      ok = false;
      continue;
    }
    // Arrange runs only after a successful parse; either one leaves its reason in `error`.
    if (!score::Parse(text, song, error) || !Arrange(song, module, error)) {
      std::fprintf(stderr, "assetgen: %s: %s\n", source.c_str(), error.c_str());
      ok = false;
      continue;
    }
    // The level is set on the samples before the module is serialised, so the written file carries
    // it.
    const Level level = Set_Level(module, kMusicLoudness, kMusicPeakLimit);
    std::printf("assetgen: %s.xm \"%s\" %.1f s, rms %.3f, peak %.3f\n", stem, song.title.c_str(), level.seconds,
                level.rms, level.peak);
    const bool written = fileout::WriteFile(music_folder + "/" + stem + ".xm", xm::Write(module));
    ok = ok && written;
    files += written ? 1 : 0;
  }
  return ok;
}

}  // namespace music
