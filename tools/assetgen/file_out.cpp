/*
 * Appends little-endian integers to a byte buffer, and writes a finished buffer to a ".part" file
 * that is renamed onto the target path.
 */
#include "file_out.h"

#include <cstdio>

namespace fileout {

void Put16(Bytes& out, std::uint16_t v) {
  // Low byte first: 0x1234 appends 0x34, then 0x12.
  out.push_back(v & 0xFF);
  out.push_back(v >> 8);
}

void Put32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
  const std::string temp = path + ".part";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", temp.c_str());
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool closed = std::fclose(f) == 0;
  // The rename is attempted only after a full write and a successful close; on any failure the
  // partial file is removed.
  if (!ok || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace fileout
