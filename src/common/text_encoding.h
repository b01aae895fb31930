// Texts of the game are Windows-1252 bytes (the bitmap fonts and the data
// files use that code page); the desktop speaks UTF-8.
#pragma once

#include <string>
#include <string_view>

// Characters with no Windows-1252 form are dropped.
std::string Utf8_To_Windows1252(std::string_view utf8);
std::string Windows1252_To_Utf8(std::string_view text);
