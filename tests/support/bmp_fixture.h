// Test fixtures: BMP bytes built by hand, and temporary folders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/surface.h"

inline void Put16(std::vector<std::uint8_t>& b, int v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
inline void Put32(std::vector<std::uint8_t>& b, std::int64_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}

// An uncompressed BMP of the surface; 24 or 32 bits; bottom-up unless top_down.
inline std::vector<std::uint8_t> Encode_Bmp(const Surface& s, int bits = 24, bool top_down = false) {
  // Rows are padded to a multiple of 4 bytes: a 5-pixel row at 24 bits is 15 bytes, rounded to 16.
  std::size_t row = (std::size_t(s.Width()) * std::size_t(bits / 8) + 3) / 4 * 4;
  std::vector<std::uint8_t> b;
  b.push_back('B');
  b.push_back('M');
  // The file size is the 14-byte file header plus the 40-byte info header, 54, plus all padded
  // rows.
  Put32(b, std::int64_t(54 + row * std::size_t(s.Height())));
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, s.Width());
  // A negative height marks rows stored top row first.
  Put32(b, top_down ? -s.Height() : s.Height());
  Put16(b, 1);
  Put16(b, bits);
  Put32(b, 0);
  Put32(b, std::int64_t(row * std::size_t(s.Height())));
  // 2835 pixels per metre, about 72 per inch, for both axes.
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  for (int i = 0; i < s.Height(); ++i) {
    // Bottom-up files store the surface's last row first.
    int y = top_down ? i : s.Height() - 1 - i;
    std::size_t start = b.size();
    for (int x = 0; x < s.Width(); ++x) {
      Pixel p = s.At(x, y);
      // Pixels go out in blue, green, red order; at 32 bits a fourth byte of 0xFF follows.
      b.push_back(std::uint8_t(Blue(p)));
      b.push_back(std::uint8_t(Green(p)));
      b.push_back(std::uint8_t(Red(p)));
      if (bits == 32) b.push_back(0xFF);
    }
    while (b.size() - start < row) b.push_back(0);
  }
  return b;
}

inline void Write_Bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brivale-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    path_ = mkdtemp(buffer.data());
  }
  ~TempFolder() {
    std::error_code ec;
    // Giving the owner full rights on the top folder first lets remove_all enter it even if a test
    // took those rights away.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }
  // Joins with "/" and returns the path as a string.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
