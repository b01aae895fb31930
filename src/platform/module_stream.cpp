#include "platform/module_stream.h"

#include <libopenmpt/libopenmpt.hpp>

#include <ostream>

namespace {
// libopenmpt reports loading problems on a stream; nothing is logged here.
std::ostream& Quiet() {
  static std::ostream quiet(nullptr);
  return quiet;
}
}  // namespace

ModuleStream::ModuleStream(std::unique_ptr<openmpt::module> module) : module_(std::move(module)) {}
ModuleStream::~ModuleStream() = default;

std::unique_ptr<ModuleStream> ModuleStream::Open(std::span<const std::uint8_t> data) {
  if (data.empty()) return nullptr;
  try {
    auto module = std::make_unique<openmpt::module>(data.data(), data.size(), Quiet());
    // A file that libopenmpt takes for a module but that holds no music is
    // treated as broken.
    if (module->get_num_orders() < 1 || !(module->get_duration_seconds() > 0)) return nullptr;
    return std::unique_ptr<ModuleStream>(new ModuleStream(std::move(module)));
  } catch (...) {
    return nullptr;
  }
}

void ModuleStream::Restart(bool loop) {
  module_->set_repeat_count(loop ? -1 : 0);
  module_->set_position_order_row(0, 0);
}

int ModuleStream::Read(int rate, int frames, float* out) {
  return int(module_->read_interleaved_stereo(rate, std::size_t(frames), out));
}

int ModuleStream::Order() const { return module_->get_current_order(); }
int ModuleStream::Row() const { return module_->get_current_row(); }
void ModuleStream::Seek(int order, int row) { module_->set_position_order_row(order, row); }
