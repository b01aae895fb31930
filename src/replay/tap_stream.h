// The inputs of a level as a stream of records, one at each point where the
// frame loop takes in outside values (loop/input_tap.h). Each record starts
// with one byte: the point in its low three bits and a small payload above.
// A frame-start record then holds only what changed since the last one (a
// mask of five bits: x, y, buttons, key, frame length), x and y as zig-zag
// varint differences; so a frame where nothing moved costs two bytes before
// compression, and runs of them compress to almost nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "loop/input_tap.h"

// How a run of the frame loop began: a level just set up, the loop entered
// again after a halt (pause, dialog, focus loss), or a saved game continued.
enum class RunKind : std::uint8_t { Fresh = 0, Resumed = 1, Continued = 2 };
// How it ended.
enum class RunExit : std::uint8_t { Halt = 0, Won = 1, Lost = 2 };

// What the loop reads at a frame's start.
struct FrameValues {
  std::int32_t mouse_x = 0, mouse_y = 0;
  bool left_click = false, right_click = false;
  bool left_down = false, right_down = false;
  bool pause_key = false, halt_request = false, deactivation = false;
  std::int32_t key_well = 0;    // 0..4
  std::int32_t frame_time = 0;  // the rules' frame length, 0..255
  bool operator==(const FrameValues&) const = default;
};

struct TapRecord {
  TapPoint point = TapPoint::FrameStart;
  // RunStart
  RunKind kind = RunKind::Fresh;
  bool show_hints = false, rules_hints = false, left_held = false, right_held = false;
  bool cauldron_sounding = false;  // the Cauldron's boiling sound still played
  std::uint64_t seed = 0;    // Continued: the generator's new seed
  std::uint64_t digest = 0;  // the state the run starts from
  // FrameStart
  FrameValues frame;
  // RunStart, AfterClick and FrameEnd: the halts the window asks for (a run
  // starts after the window has served the last one)
  bool halt_request = false, deactivation = false;
  // RunEnd
  RunExit exit = RunExit::Halt;
};

// Appends records to a stream. The values of the last frame start, which the
// next one is written against, live with the caller (a recorder keeps them
// while its stream grows).
class TapWriter {
 public:
  TapWriter(std::vector<std::uint8_t>& out, FrameValues& last) : out_(out), last_(last) {}
  void Write(const TapRecord& record);

 private:
  std::vector<std::uint8_t>& out_;
  FrameValues& last_;
};

class TapReader {
 public:
  explicit TapReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  // The next record; false at the end of the stream or, with Error() set, at
  // a record that cannot be read.
  bool Next(TapRecord& record);
  bool At_End() const { return pos_ >= bytes_.size(); }
  const std::string& Error() const { return error_; }
  std::size_t Position() const { return pos_; }

 private:
  bool Byte(std::uint8_t& b);
  bool Varint(std::int32_t& v);
  bool U64(std::uint64_t& v);
  bool Fail(const std::string& why);

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  FrameValues last_;
  std::string error_;
};

// The frames a stream holds (its frame-start records); -1 when it cannot be read.
long Count_Frames(std::span<const std::uint8_t> stream);
