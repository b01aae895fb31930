// One tracker module (XM, IT, MOD, S3M and the other formats libopenmpt
// reads) as a stream of stereo frames with its position in orders and rows.
// Not thread-safe: the mixer's lock guards it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace openmpt {
class module;
}

class ModuleStream {
 public:
  // Null when the bytes are not a module libopenmpt can play.
  static std::unique_ptr<ModuleStream> Open(std::span<const std::uint8_t> data);
  ~ModuleStream();

  // Back to order 0, row 0; loop: at its end the module starts again.
  void Restart(bool loop);
  // Adds nothing, writes `frames` stereo frames into out; returns how many
  // were produced (fewer once a module played once through has ended).
  int Read(int rate, int frames, float* out);
  int Order() const;
  int Row() const;
  void Seek(int order, int row);

 private:
  explicit ModuleStream(std::unique_ptr<openmpt::module> module);
  std::unique_ptr<openmpt::module> module_;
};
