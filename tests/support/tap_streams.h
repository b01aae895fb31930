// Places in a replay level's tap stream, for tests that change one input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "replay/tap_stream.h"

// Where the FrameEnd record after frame `frame` (1-based) starts in a stream;
// the stream's size when it has no such frame.
inline std::size_t Frame_End_At(const std::vector<std::uint8_t>& inputs, int frame) {
  TapReader reader(inputs);
  TapRecord record;
  int frames = 0;
  for (std::size_t at = 0; reader.Next(record); at = reader.Position()) {
    frames += record.point == TapPoint::FrameStart;
    if (record.point == TapPoint::FrameEnd && frames == frame) return at;
  }
  return inputs.size();
}
