// The seven music modules, each written from its score.
#pragma once

#include <string>

namespace music {

// The loudness every module is brought to (RMS over the whole piece) and the
// ceiling of its peaks, leaving room for the sound effects on top.
constexpr double kMusicLoudness = 0.09;
constexpr double kMusicPeakLimit = 0.7;

// Reads <assets>/music/<stem>.txt for each module and writes <music>/<stem>.xm.
// Prints what it made; false when a score or a file failed.
bool Write_Music(const std::string& assets, const std::string& music_folder, int& files);

}  // namespace music
