/*
 * Packs tap records into a compact byte stream and reads them back. Every record starts with a
 * head byte: the tap point in its low 3 bits and a 5-bit payload above them. A FrameStart record
 * carries only the values that changed since the previous frame (last_). Writer and reader both
 * reset last_ at each RunStart, so reading must begin at a run's start. The reader stops at the
 * first error and keeps a message that gives the byte position.
 */
#include "replay/tap_stream.h"

namespace {
// The mask's bits say which frame values differ from the previous frame; only those values follow
// the head. All bits set gives 31, which fits the 5 payload bits.
enum FrameMask : std::uint8_t { kX = 1, kY = 2, kButtons = 4, kKey = 8, kFrameTime = 16 };
enum Buttons : std::uint8_t {
  // These are seven bits, so a button byte above 127 can only be damaged.
  kLeftClick = 1, kRightClick = 2, kLeftDown = 4, kRightDown = 8, kPauseKey = 16, kHalt = 32, kDeactivation = 64
};
enum RunFlags : std::uint8_t {
  kShowHints = 1, kRulesHints = 2, kLeftHeld = 4, kRightHeld = 8, kCauldronSounding = 16, kRunHalt = 32,
  kRunDeactivation = 64
};

std::uint8_t Button_Bits(const FrameValues& v) {
  return std::uint8_t((v.left_click ? kLeftClick : 0) | (v.right_click ? kRightClick : 0) |
                      (v.left_down ? kLeftDown : 0) | (v.right_down ? kRightDown : 0) |
                      (v.pause_key ? kPauseKey : 0) | (v.halt_request ? kHalt : 0) |
                      (v.deactivation ? kDeactivation : 0));
}

void Set_Button_Bits(FrameValues& v, std::uint8_t bits) {
  v.left_click = bits & kLeftClick;
  v.right_click = bits & kRightClick;
  v.left_down = bits & kLeftDown;
  v.right_down = bits & kRightDown;
  v.pause_key = bits & kPauseKey;
  v.halt_request = bits & kHalt;
  v.deactivation = bits & kDeactivation;
}

// Clamps the value into one byte: 300 becomes 255, and -4 becomes 0.
std::uint8_t Clamp_Byte(std::int32_t v) { return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

void Put_Varint(std::vector<std::uint8_t>& out, std::int32_t v) {
  // Zigzag coding keeps small magnitudes small (0→0, -1→1, 1→2, -2→3). It then writes 7 bits a
  // byte, low bits first, with the high bit set on every byte but the last. For example, 300 gives
  // z = 600, which is written as 0xD8 0x04.
  std::uint32_t z = (std::uint32_t(v) << 1) ^ std::uint32_t(v >> 31);
  while (z >= 0x80) {
    out.push_back(std::uint8_t(z | 0x80));
    z >>= 7;
  }
  out.push_back(std::uint8_t(z));
}

void Put_U64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// A payload above 31 would lose its high bits when shifted into the head byte.
std::uint8_t Head(TapPoint point, std::uint8_t payload) { return std::uint8_t(std::uint8_t(point) | (payload << 3)); }
}  // namespace

void TapWriter::Write(const TapRecord& r) {
  switch (r.point) {
    case TapPoint::RunStart:
      // Each run starts its differences afresh, so a stream can be taken up
      // again (a saved game continued) without reading it through.
      last_ = {};
      // The run kind travels as the head's payload, and the run flags take the next byte.
      out_.push_back(Head(r.point, std::uint8_t(r.kind)));
      out_.push_back(std::uint8_t((r.show_hints ? kShowHints : 0) | (r.rules_hints ? kRulesHints : 0) |
                                  (r.left_held ? kLeftHeld : 0) | (r.right_held ? kRightHeld : 0) |
                                  (r.cauldron_sounding ? kCauldronSounding : 0) | (r.halt_request ? kRunHalt : 0) |
                                  (r.deactivation ? kRunDeactivation : 0)));
      // The seed and the digest are each written as 8 bytes, low byte first, which is the order
      // U64 reads them in.
      Put_U64(out_, r.seed);
      Put_U64(out_, r.digest);
      break;
    case TapPoint::FrameStart: {
      FrameValues v = r.frame;
      // Clamping comes before the comparison and before last_ is stored. That way the writer's
      // last_ matches what the reader rebuilds from the stored bytes.
      v.key_well = Clamp_Byte(v.key_well);
      v.frame_time = Clamp_Byte(v.frame_time);
      std::uint8_t mask = std::uint8_t((v.mouse_x != last_.mouse_x ? kX : 0) | (v.mouse_y != last_.mouse_y ? kY : 0) |
                                       (Button_Bits(v) != Button_Bits(last_) ? kButtons : 0) |
                                       (v.key_well != last_.key_well ? kKey : 0) |
                                       (v.frame_time != last_.frame_time ? kFrameTime : 0));
      out_.push_back(Head(r.point, mask));
      // The delta is taken in unsigned arithmetic so that wrap-around is well defined. For
      // example, x going from 100 to 97 writes -3, which zigzags to 5: one byte.
      if (mask & kX) Put_Varint(out_, std::int32_t(std::uint32_t(v.mouse_x) - std::uint32_t(last_.mouse_x)));
      if (mask & kY) Put_Varint(out_, std::int32_t(std::uint32_t(v.mouse_y) - std::uint32_t(last_.mouse_y)));
      if (mask & kButtons) out_.push_back(Button_Bits(v));
      if (mask & kKey) out_.push_back(std::uint8_t(v.key_well));
      if (mask & kFrameTime) out_.push_back(std::uint8_t(v.frame_time));
      last_ = v;
      break;
    }
    case TapPoint::AfterClick:
    case TapPoint::FrameEnd:
      // Halt sits in payload bit 0 and deactivation in bit 1, so any payload above 3 read back is
      // damaged.
      out_.push_back(Head(r.point, std::uint8_t((r.halt_request ? 1 : 0) | (r.deactivation ? 2 : 0))));
      break;
    case TapPoint::RunEnd: out_.push_back(Head(r.point, std::uint8_t(r.exit))); break;
  }
}

bool TapReader::Fail(const std::string& why) {
  // pos_ is the position just past the last byte read, or the stream's length when the stream ran
  // out.
  error_ = why + " at byte " + std::to_string(pos_) + " of the inputs";
  return false;
}

bool TapReader::Byte(std::uint8_t& b) {
  if (pos_ >= bytes_.size()) return Fail("the inputs end inside a record");
  b = bytes_[pos_++];
  return true;
}

bool TapReader::Varint(std::int32_t& v) {
  std::uint32_t z = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    std::uint8_t b = 0;
    if (!Byte(b)) return false;
    // At shift 28 only 4 bits of a 32-bit value are left. A fifth byte above 0x0F, continuation
    // bit included, therefore cannot belong to a valid number.
    if (shift == 28 && b > 0x0F) return Fail("a number is too long");
    z |= std::uint32_t(b & 0x7F) << shift;
    if (!(b & 0x80)) {
      // This undoes the zigzag. ~(z & 1) + 1 is 0 for even z and all ones for odd z. For example,
      // z = 5 gives 2 ^ 0xFFFFFFFF, which is -3.
      v = std::int32_t((z >> 1) ^ (~(z & 1) + 1));
      return true;
    }
  }
  return Fail("a number is too long");
}

bool TapReader::U64(std::uint64_t& v) {
  v = 0;
  for (int i = 0; i < 8; ++i) {
    std::uint8_t b = 0;
    if (!Byte(b)) return false;
    v |= std::uint64_t(b) << (8 * i);
  }
  return true;
}

bool TapReader::Next(TapRecord& r) {
  // After an error, Next keeps returning false. Error() tells a damaged stream from one that
  // simply ended.
  if (At_End() || !error_.empty()) return false;
  std::uint8_t head = 0;
  // This read cannot fail, because At_End was checked just above.
  Byte(head);
  r = TapRecord{};
  // Point values outside RunStart..RunEnd are rejected; that check is what tells the caller the
  // head was not a record.
  std::uint8_t point = head & 7, payload = std::uint8_t(head >> 3);
  if (point < std::uint8_t(TapPoint::RunStart) || point > std::uint8_t(TapPoint::RunEnd))
    return Fail("an unknown record");
  r.point = TapPoint(point);
  switch (r.point) {
    case TapPoint::RunStart: {
      if (payload > std::uint8_t(RunKind::Continued)) return Fail("an unknown kind of run");
      // last_ is reset here, just as the writer resets it, so deltas after this point depend only
      // on this run.
      last_ = {};
      r.kind = RunKind(payload);
      std::uint8_t flags = 0;
      if (!Byte(flags) || !U64(r.seed) || !U64(r.digest)) return false;
      if (flags > 127) return Fail("a damaged run record");
      r.show_hints = flags & kShowHints;
      r.rules_hints = flags & kRulesHints;
      r.left_held = flags & kLeftHeld;
      r.right_held = flags & kRightHeld;
      r.cauldron_sounding = flags & kCauldronSounding;
      r.halt_request = flags & kRunHalt;
      r.deactivation = flags & kRunDeactivation;
      break;
    }
    case TapPoint::FrameStart: {
      // Values the mask leaves out carry over from the previous frame.
      FrameValues v = last_;
      std::int32_t d = 0;
      if (payload & kX) {
        if (!Varint(d)) return false;
        v.mouse_x = std::int32_t(std::uint32_t(v.mouse_x) + std::uint32_t(d));
      }
      if (payload & kY) {
        if (!Varint(d)) return false;
        v.mouse_y = std::int32_t(std::uint32_t(v.mouse_y) + std::uint32_t(d));
      }
      std::uint8_t b = 0;
      if (payload & kButtons) {
        if (!Byte(b)) return false;
        if (b > 127) return Fail("a damaged button record");
        Set_Button_Bits(v, b);
      }
      if (payload & kKey) {
        if (!Byte(b)) return false;
        // Only well keys 0 to 4 are accepted.
        if (b > 4) return Fail("an unknown well key");
        v.key_well = b;
      }
      if (payload & kFrameTime) {
        if (!Byte(b)) return false;
        v.frame_time = b;
      }
      r.frame = last_ = v;
      break;
    }
    case TapPoint::AfterClick:
    case TapPoint::FrameEnd:
      if (payload > 3) return Fail("a damaged halt record");
      r.halt_request = payload & 1;
      r.deactivation = payload & 2;
      break;
    case TapPoint::RunEnd:
      if (payload > std::uint8_t(RunExit::Lost)) return Fail("an unknown end of a run");
      r.exit = RunExit(payload);
      break;
  }
  return true;
}

long Count_Frames(std::span<const std::uint8_t> stream) {
  TapReader reader(stream);
  TapRecord record;
  long frames = 0;
  while (reader.Next(record))
    if (record.point == TapPoint::FrameStart) ++frames;
  // A damaged stream gives -1, so an empty stream (0 frames) and a damaged one stay apart.
  return reader.Error().empty() ? frames : -1;
}
