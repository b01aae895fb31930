#include "persist/record_text.h"

#include "common/byte_reader.h"

namespace {
// å ä ö Å Ä Ö in Windows-1252.
constexpr std::string_view kNameLetters = "\xE5\xE4\xF6\xC5\xC4\xD6";
}  // namespace

bool Is_Name_Character(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  if (c == '-' || c == '.' || c == ' ') return true;
  return kNameLetters.find(c) != std::string_view::npos;
}

std::string Trim_Spaces(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string Read_Name(ByteReader& reader, std::size_t length) {
  std::string name;
  for (std::size_t i = 0; i < length; ++i) {
    char c = char(reader.U8());
    if (Is_Name_Character(c)) name += c;
  }
  return Trim_Spaces(name);
}
