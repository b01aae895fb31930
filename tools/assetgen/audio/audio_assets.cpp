/*
 * Creates the music folder, writes the effects, then the music; the effect count is added to files
 * only when every effect was written.
 */
#include "audio/audio_assets.h"

#include <filesystem>

#include "audio/effects.h"
#include "audio/music_tracks.h"

namespace sound {

bool Generate_Audio(const std::string& assets, const std::string& embedded, const std::string& music_folder,
                    int& files) {
  std::error_code ec;
  std::filesystem::create_directories(music_folder, ec);
  const std::vector<sfx::Effect> effects = sfx::Build_Effects();
  bool ok = sfx::Write_Effects(effects, embedded);
  if (ok) files += int(effects.size());
  // The music is written even after an earlier failure, and any of the three failures makes the
  // result false.
  return music::Write_Music(assets, music_folder, files) && ok && !ec;
}

}  // namespace sound
