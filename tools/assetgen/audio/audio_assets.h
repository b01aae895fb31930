// Every sound of the game: the 43 sound effects (into the embedded folder)
// and the seven music modules (into the program folder's music/).
#pragma once

#include <string>

namespace sound {

// Returns false when something could not be made or written; counts the
// files written.
bool Generate_Audio(const std::string& assets, const std::string& embedded, const std::string& music_folder,
                    int& files);

}  // namespace sound
