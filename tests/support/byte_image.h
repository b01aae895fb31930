// Files built by hand in tests: little-endian values and space-padded texts
// put into a byte image at given offsets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(std::uint32_t(v) >> (8 * i));
}
inline void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::int16_t v) {
  b[at] = std::uint8_t(std::uint16_t(v));
  b[at + 1] = std::uint8_t(std::uint16_t(v) >> 8);
}
inline void Put_Text(std::vector<std::uint8_t>& b, std::size_t at, const std::string& text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) b[at + i] = std::uint8_t(i < text.size() ? text[i] : ' ');
}
inline std::int32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t(b[at + std::size_t(i)]) << (8 * i);
  return std::int32_t(v);
}
