/*
 * Decodes a RIFF WAVE byte span into a PcmSound. It walks the chunks after the header, keeping the
 * fmt chunk's fields and the data chunk's span, then checks the format and turns each sample into
 * a float.
 */
#include "platform/wav_data.h"

#include "common/byte_reader.h"

namespace {
// Packs four characters little-endian, so the value equals the U32 read from those four bytes in
// the file.
constexpr std::uint32_t Tag(const char (&t)[5]) {
  return std::uint32_t(std::uint8_t(t[0])) | std::uint32_t(std::uint8_t(t[1])) << 8 |
         std::uint32_t(std::uint8_t(t[2])) << 16 | std::uint32_t(std::uint8_t(t[3])) << 24;
}
constexpr std::uint16_t kFormatPcm = 1;
}  // namespace

std::optional<PcmSound> Decode_Wav(std::span<const std::uint8_t> bytes) {
  ByteReader r(bytes);
  if (r.U32() != Tag("RIFF")) return std::nullopt;
  r.U32();  // the RIFF size is not trusted: the chunks are walked within the bytes given
  if (r.U32() != Tag("WAVE") || !r.Ok()) return std::nullopt;

  PcmSound sound;
  int bits = 0;
  bool have_format = false;
  std::span<const std::uint8_t> data;
  // Walking stops once fewer than eight bytes remain, too few for a chunk header.
  while (r.Ok() && r.Position() + 8 <= r.Size()) {
    std::uint32_t id = r.U32();
    std::uint32_t size = r.U32();
    std::size_t start = r.Position();
    if (size > r.Size() - start) {
      if (id != Tag("data")) return std::nullopt;
      size = std::uint32_t(r.Size() - start);  // a data chunk cut short keeps what is there
    }
    if (id == Tag("fmt ")) {
      if (size < 16) return std::nullopt;
      std::uint16_t format = r.U16();
      sound.channels = r.U16();
      sound.rate = int(r.U32());
      r.U32();  // bytes per second
      sound.bytes_per_frame = r.U16();
      bits = r.U16();
      if (format != kFormatPcm) return std::nullopt;
      have_format = true;
    } else if (id == Tag("data")) {
      data = bytes.subspan(start, size);
    }
    r.Seek(start + size + (size & 1));  // chunks are padded to an even length
  }
  if (!have_format || data.empty()) return std::nullopt;
  if (sound.channels < 1 || sound.channels > 2 || sound.rate < 1000 || sound.rate > 384000) return std::nullopt;
  if ((bits != 8 && bits != 16) || sound.bytes_per_frame != sound.channels * bits / 8) return std::nullopt;

  // Counts whole frames only. 16-bit stereo has 4 bytes per frame, so 10 data bytes give 2 frames
  // and 4 samples, and the last 2 bytes are left out.
  std::size_t count = data.size() / std::size_t(sound.bytes_per_frame) * std::size_t(sound.channels);
  if (count == 0) return std::nullopt;
  sound.samples.resize(count);
  ByteReader d(data);
  for (float& s : sound.samples)
    s = bits == 8 ? (float(d.U8()) - 128.0f) / 128.0f : float(d.I16()) / 32768.0f;
  return sound;
}
