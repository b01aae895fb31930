// Any text as a music score: the parser refuses it with a reason, or gives a
// song whose voices, sections, lines and order refer only to what exists and
// whose events lie inside their sections; arranging it as a tracker module
// then succeeds or says why not.
#include <cstdint>
#include <string>

#include "audio/arrange.h"
#include "audio/score.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  score::Song song;
  std::string error;
  if (!score::Parse(text, song, error)) {
    Require(!error.empty());
    return 0;
  }
  Require(!song.order.empty());
  for (int index : song.order) Require(index >= 0 && std::size_t(index) < song.sections.size());
  for (const score::Voice& v : song.voices)
    Require(v.volume >= 0 && v.volume <= 64 && v.pan >= -100 && v.pan <= 100 && v.channels >= 1);
  for (const score::Section& s : song.sections) {
    Require(s.rows >= 1 && s.rows <= 256 && s.fade >= 0 && s.fade <= s.rows);
    for (const score::Line& line : s.lines) {
      Require(line.voice >= 0 && std::size_t(line.voice) < song.voices.size());
      for (const score::Event& e : line.events)
        Require(e.row >= 0 && e.length >= 0 && e.row + e.length <= s.rows && e.volume >= 0 && e.volume <= 64);
    }
  }
  xm::Module module;
  std::string arrange_error;
  if (!music::Arrange(song, module, arrange_error)) Require(!arrange_error.empty());
  return 0;
}
