// Little-endian writing of fixed-layout records, field by field.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class ByteWriter {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void U16(std::uint16_t v) {
    U8(std::uint8_t(v));
    U8(std::uint8_t(v >> 8));
  }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(std::uint8_t(v >> (8 * i)));
  }
  void I16(std::int16_t v) { U16(std::uint16_t(v)); }
  void I32(std::int32_t v) { U32(std::uint32_t(v)); }
  // A fixed-length text field: cut to `length` bytes or padded with `pad`.
  void Text(std::string_view text, std::size_t length, char pad = ' ') {
    for (std::size_t i = 0; i < length; ++i) U8(std::uint8_t(i < text.size() ? text[i] : pad));
  }

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
};
