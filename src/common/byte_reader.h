// Little-endian reading from a byte span that never reads past its end: a
// read beyond it gives zeros and clears Ok().
#pragma once

#include <cstdint>
#include <span>

class ByteReader {
 public:
  // Only the span is held, so the bytes must outlive the reader.
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Ok() const { return ok_; }
  std::size_t Position() const { return pos_; }
  std::size_t Size() const { return bytes_.size(); }
  // Seeking exactly to Size() is allowed and leaves nothing to read; beyond it only clears ok_ and
  // keeps the position.
  void Seek(std::size_t pos) {
    if (pos > bytes_.size()) ok_ = false;
    else pos_ = pos;
  }
  void Skip(std::size_t n) { Seek(pos_ + n); }

  std::uint8_t U8() { return Have(1) ? bytes_[pos_++] : 0; }
  std::uint16_t U16() {
    if (!Have(2)) return 0;
    std::uint16_t v = std::uint16_t(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  std::uint32_t U32() {
    if (!Have(4)) return 0;
    std::uint32_t v = std::uint32_t(bytes_[pos_]) | (std::uint32_t(bytes_[pos_ + 1]) << 8) |
                      (std::uint32_t(bytes_[pos_ + 2]) << 16) | (std::uint32_t(bytes_[pos_ + 3]) << 24);
    pos_ += 4;
    return v;
  }
  std::int16_t I16() { return std::int16_t(U16()); }
  std::int32_t I32() { return std::int32_t(U32()); }
  std::span<const std::uint8_t> Bytes(std::size_t n) {
    // Failure gives an empty span, which only Ok() tells apart from a zero-length read.
    if (!Have(n)) return {};
    auto s = bytes_.subspan(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  bool Have(std::size_t n) {
    // Comparing against size - pos avoids overflow, since pos_ never passes the size. Once ok_ is
    // false every later read fails, so a U32 with three bytes left returns 0, keeps pos_, and
    // poisons what follows.
    if (!ok_ || n > bytes_.size() - pos_) {
      ok_ = false;
      return false;
    }
    return true;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};
