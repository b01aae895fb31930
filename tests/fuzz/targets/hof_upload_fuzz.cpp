// Any bytes as an upload body: the parser never fails on them, refuses with a
// reason, and an upload it reads is sent again by the game's own writer as the
// same upload (when its texts can travel in a form: no "&" or "=" in them, and
// no space before the name or after the version, the two ends of the form
// text, which the encoder trims).
#include <cstdint>
#include <string_view>

#include "online/hof_protocol.h"

namespace {
bool Travels(std::string_view text) { return text.find_first_of("&=") == std::string_view::npos; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  hof::ParsedUpload parsed = hof::Parse_Upload(body);
  if (!parsed.upload) {
    if (parsed.refusal.empty()) __builtin_trap();
    return 0;
  }
  if (size > hof::kMostBody) __builtin_trap();
  const hof::Upload& u = *parsed.upload;
  if (!Travels(u.name) || !Travels(u.code) || !Travels(u.version) || (!u.name.empty() && u.name.front() == ' ') ||
      (!u.version.empty() && u.version.back() == ' ') || u.player < 0)
    return 0;
  hof::ParsedUpload again = hof::Parse_Upload(hof::Upload_Body(u));
  if (!again.upload) return 0;  // a re-encoded body may grow past the size limit
  const hof::Upload& v = *again.upload;
  if (v.name != u.name || v.score != u.score || v.code != u.code || v.player != u.player || v.mode != u.mode ||
      v.level != u.level || v.difficulty != u.difficulty || v.game != u.game || v.version != u.version)
    __builtin_trap();
  return 0;
}
