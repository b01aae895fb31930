// Writing generated files and little-endian fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fileout {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, std::uint16_t v);
void Put32(Bytes& out, std::uint32_t v);

// Writes `bytes` to `path` (through a temporary file and a rename, so an
// interrupted build never leaves half a picture). Prints and returns false
// on failure.
bool WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace fileout
