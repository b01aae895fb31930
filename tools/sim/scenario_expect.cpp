/*
 * Carries out `expect` lines by running a dump command through the caller's `dump` callback and
 * comparing the printed line with the script's words. Run_Expect_Command first rejoins quoted
 * values that were split at spaces. It sends `sounds` and `fits` to their own comparers. Otherwise
 * Source_Of turns the second word into a dump command and a line prefix, Dumped_Line picks the
 * printed line that starts with that prefix, and Fields_Of splits it into Name=V pairs. A field
 * name the line lacks is a script error raised through Fail, while differing values are gathered
 * into one ExpectationFailed.
 */
#include "scenario_expect.h"

#include <map>
#include <sstream>
#include <string_view>

namespace {
// What `expect WHAT` compares with: the dump line that names it.
struct Source {
  // For cell and hint this already ends with the number ("dump cell 5"); for well, move and popup
  // it dumps every item, and the prefix picks the line.
  std::string dump;    // the command that prints it
  std::string prefix;  // the start of its line ("popup 3", "state")
};

// The Name=V fields of a dumped line after its prefix; a value in quotes
// runs to the closing quote and keeps its quotes.
std::map<std::string, std::string> Fields_Of(std::string_view line) {
  std::map<std::string, std::string> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t sign = line.find('=', at);
    // When no '=' is left, whatever remains of the line is dropped.
    if (sign == std::string_view::npos) break;
    // A quoted value ends at the quote after the opening one; any other value ends at the next
    // space or at the end of the line.
    std::size_t end = line[sign + 1] == '"' ? line.find('"', sign + 2) : line.find(' ', sign + 1);
    // The closing quote is kept by stepping one past it. For example, with `Score=10 Lives=3` and
    // at=0, sign is 5 and end is 8, so Score gets "10" and the next search starts at 8.
    end = end == std::string_view::npos ? line.size() : end + (line[sign + 1] == '"' ? 1 : 0);
    fields[std::string(line.substr(at, sign - at))] = std::string(line.substr(sign + 1, end - sign - 1));
    at = end;
  }
  return fields;
}

// The line of `source` the dump prints; empty when it prints none.
std::string Dumped_Line(const Source& source, void (*dump)(const std::string&, std::ostream&)) {
  std::ostringstream printed;
  dump(source.dump, printed);
  std::istringstream lines(printed.str());
  std::string line;
  while (std::getline(lines, line))
    if (line == source.prefix || line.rfind(source.prefix + ' ', 0) == 0) return line;
  return {};
}

// Sets first_field to the index of the first Field=V word: 1 for a bare `expect Name=V`, 2 for the
// unnumbered kinds and 3 for the numbered ones.
Source Source_Of(const Words& w, std::size_t& first_field) {
  first_field = 2;
  const std::string& what = w[1];
  // A second word that holds '=' is already a state field, as in `expect Score=10`.
  if (what.find('=') != std::string::npos) {
    first_field = 1;
    return {"dump state", "state"};
  }
  if (what == "state") return {"dump state", "state"};
  if (what == "tick") return {"dump tick", "tick"};
  // `hand` is the frame command that prints the hand line; it has no dump of its own.
  if (what == "hand") return {"hand", "hand"};
  if (what == "loop") return {"dump loop", "loop"};
  // Dump commands that end with a space get the number appended; the others print every item.
  static const std::map<std::string, std::string, std::less<>> kNumbered = {
      {"cell", "dump cell "}, {"hint", "dump hint "}, {"well", "dump wells"}, {"move", "dump moves"},
      {"popup", "dump popups"}};
  const auto found = kNumbered.find(what);
  if (found == kNumbered.end()) Fail("expect what? Name=V, state, cell, well, move, popup, hint, tick, hand, loop, fits or sounds");
  if (w.size() < 3) Fail("expect " + what + " takes a number and at least one Field=V");
  first_field = 3;
  // The number is parsed and printed again so that "05" becomes "5" and matches the prefix the
  // dump prints.
  const std::string id = std::to_string(Number_Of<int>(w[2], "the " + what));
  std::string dump = found->second;
  if (dump.back() == ' ') dump += id;
  return {dump, what + ' ' + id};
}

// The words of the line with a quoted value that holds spaces made whole
// again ("Knight|to Lord" was split at its space).
Words Quoted_Words_Joined(const Words& w) {
  Words joined;
  bool open = false;
  for (const std::string& word : w) {
    if (open) {
      joined.back() += ' ' + word;
    } else {
      joined.push_back(word);
    }
    // A word stays open while the joined text holds only one quote. For example, `text="Knight|to`
    // and `Lord"` become `text="Knight|to Lord"`, joined by a single space.
    const std::size_t quote = joined.back().find('"');
    const bool closed = quote != std::string::npos && joined.back().find('"', quote + 1) != std::string::npos;
    open = quote != std::string::npos && !closed;
  }
  if (open) Fail("a quoted value is not closed: " + joined.back());
  return joined;
}

void Expect_Sounds(const Words& w, void (*dump)(const std::string&, std::ostream&)) {
  if (w.size() < 3) Fail("expect sounds takes S@V ... or none");
  std::string expected;
  // The expected words are joined by single spaces, so `expect sounds none` compares against the
  // text "none".
  for (std::size_t i = 2; i < w.size(); ++i) expected += (i > 2 ? " " : "") + w[i];
  const std::string line = Dumped_Line({"dump sounds", "sounds"}, dump);
  // This drops "sounds " (7 characters). Because the dump prints " none" when nothing was heard,
  // "none" matches an empty record. The dump also empties that record.
  const std::string heard = line.size() > 7 ? line.substr(7) : "";
  if (heard != expected) throw ExpectationFailed("sounds: expected " + expected + ", got " + heard);
}

// `expect fits SHAPE ROT C,C,.. 1|0`: the fit test run as `fits` runs it.
void Expect_Fits(const Words& w, void (*dump)(const std::string&, std::ostream&)) {
  if (w.size() != 6) Fail("expect fits takes SHAPE ROT C,C,.. and 1 or 0");
  // The same three arguments go to `fits`, so the test is run exactly as the command runs it.
  const std::string fits = "fits " + w[2] + ' ' + w[3] + ' ' + w[4];
  const std::string line = Dumped_Line({fits, "fits"}, dump);
  // The result is the last word of the printed line.
  const std::string found = line.substr(line.rfind(' ') + 1);
  if (found != w[5]) throw ExpectationFailed(fits + ": expected " + w[5] + ", got " + found);
}
}  // namespace

bool Run_Expect_Command(const Words& words, void (*dump)(const std::string& line, std::ostream& out)) {
  if (words[0] != "expect") return false;
  const Words w = Quoted_Words_Joined(words);
  if (w.size() < 2) Fail("expect takes Name=V, or what to look at and Field=V");
  if (w[1] == "sounds") {
    Expect_Sounds(w, dump);
    return true;
  }
  if (w[1] == "fits") {
    Expect_Fits(w, dump);
    return true;
  }
  std::size_t first = 0;
  const Source source = Source_Of(w, first);
  if (w.size() <= first) Fail("expect " + source.prefix + " takes at least one Field=V");
  const std::string line = Dumped_Line(source, dump);
  // `none` counts only when it is the single word after the source.
  const bool none = w.size() == first + 1 && w[first] == "none";
  if (none) {
    if (!line.empty()) throw ExpectationFailed(source.prefix + ": expected none, got " + line);
    return true;
  }
  if (line.empty()) throw ExpectationFailed(source.prefix + ": expected a line, got none");
  // The prefix is cut off first, so words such as "popup 3" are not read as fields.
  const auto fields = Fields_Of(std::string_view(line).substr(source.prefix.size()));
  std::string differences;
  for (std::size_t i = first; i < w.size(); ++i) {
    auto [name, value] = Assignment(w[i]);
    const auto found = fields.find(name);
    // The message names the kind without its number, such as "popup" rather than "popup 3".
    if (found == fields.end()) Fail(source.prefix.substr(0, source.prefix.find(' ')) + " has no field \"" + name + "\"");
    // Every mismatch is collected, joined by "; ", so one failure reports every differing field.
    if (found->second != value)
      differences += (differences.empty() ? "" : "; ") + source.prefix + ' ' + name + ": expected " + value + ", got " +
                     found->second;
  }
  if (!differences.empty()) throw ExpectationFailed(differences);
  return true;
}
