/*
 * Gives the programs their shared command-line answers and the printed words for modes and
 * difficulties. Answer_Help_Or_Unknown scans the words twice, help first, so a help word wins over
 * a bad option.
 */
#include "common/command_words.h"

#include <cstdio>

std::string Unknown_Option_Text(std::string_view program, std::string_view option) {
  std::string line = "unknown option \"";
  line += option;
  line += "\" (";
  line += program;
  line += " --help lists the options)";
  return line;
}

bool Is_Help_Word(std::string_view word) { return word == "--help" || word == "-h"; }

std::optional<int> Answer_Help_Or_Unknown(std::string_view program, std::string_view usage,
                                          const std::vector<std::string>& words) {
  // "-x --help" still prints the usage and gives 0.
  for (const std::string& word : words) {
    if (Is_Help_Word(word)) {
      // Exactly usage.size() bytes go out; no newline is added.
      std::fwrite(usage.data(), 1, usage.size(), stdout);
      return 0;
    }
  }
  for (const std::string& word : words) {
    // The size test lets "-" alone through as a positional word.
    if (word.size() > 1 && word.front() == '-') {
      const std::string text = Unknown_Option_Text(program, word);
      // %.* prints the view by its length, since it need not end in a null.
      std::fprintf(stderr, "%.*s: %s\n", int(program.size()), program.data(), text.c_str());
      return kUsageRefused;
    }
  }
  return std::nullopt;
}

namespace {
template <std::size_t N>
const char* Pick(const char* const (&words)[N], int i) {
  // Negative or too-large indexes give "?"; Difficulty_Word(3) is "?".
  return i >= 0 && i < int(N) ? words[i] : "?";
}
const char* const kModeWords[] = {"adventure", "arcade"};
const char* const kDifficultyWords[] = {"easy", "normal", "hard"};
}  // namespace

const char* Mode_Word(int mode) { return Pick(kModeWords, mode); }
const char* Difficulty_Word(int difficulty) { return Pick(kDifficultyWords, difficulty); }
