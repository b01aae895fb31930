/*
 * Hashes the three data files of a folder, in a fixed order, into one 64-bit digest.
 */
#include "replay/data_digest.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "replay/state_digest.h"

std::optional<std::uint64_t> Game_Data_Digest(const std::string& folder) {
  Fnv64 h;
  for (const char* name : {"levels.dat", "pieces1.dat", "pieces2.dat"}) {
    std::ifstream in(folder + "/" + name, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Hashing each length before its bytes keeps the file boundaries in the digest: a byte moved
    // from one file into the next changes it.
    h.I32(std::int32_t(bytes.size()));
    h.Bytes(bytes);
  }
  return h.Value();
}
