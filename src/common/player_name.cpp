#include "common/player_name.h"

// A null character is refused outright.
bool Is_Name_Character(char c) { return c != '\0' && kNameCharacters.find(c) != std::string_view::npos; }

std::string Trim_Spaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Empty or all-space text gives an empty string, which Valid_Name refuses.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

bool Valid_Name(std::string_view trimmed_name) {
  // size() counts bytes, which equals characters for single-byte Windows-1252 names.
  if (trimmed_name.empty() || trimmed_name.size() > kPlayerNameLength) return false;
  for (char c : trimmed_name)
    if (!Is_Name_Character(c)) return false;
  return true;
}
