/*
 * Turns brivale-play's command words into PlayOptions. A help word anywhere wins outright.
 * Otherwise options that take a value consume the next word, and a bare word is the level. The
 * first fault returns no options, with its message in error.
 */
#include "play_options.h"

#include <algorithm>
#include <charconv>

#include "common/command_words.h"

namespace {
// The whole text must be a number: from_chars takes no leading '+' or space, and the end check
// rejects "12x".
template <class Number>
bool Parse(const std::string& text, Number& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// value becomes the name's index in the list, so "arcade" gives 1; the match is case-sensitive.
bool Choose(const std::string& text, std::initializer_list<const char*> names, std::int32_t& value) {
  std::int32_t i = 0;
  for (const char* name : names) {
    if (text == name) {
      value = i;
      return true;
    }
    ++i;
  }
  return false;
}
}  // namespace

std::optional<PlayOptions> Read_Play_Options(const std::vector<std::string>& args, std::string& error) {
  PlayOptions options;
  // The usage is asked for: nothing else on the line is looked at.
  if (std::any_of(args.begin(), args.end(), [](const std::string& a) { return Is_Help_Word(a); })) {
    options.help = true;
    return options;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool takes_value = a == "--mode" || a == "--difficulty" || a == "--seed";
    // Checked before args[++i] so that read stays inside the list.
    if (takes_value && i + 1 >= args.size()) {
      error = a + " needs a value";
      return std::nullopt;
    }
    if (a == "--mode") {
      if (!Choose(args[++i], {"adventure", "arcade"}, options.mode)) {
        error = "the mode is adventure or arcade";
        return std::nullopt;
      }
    } else if (a == "--difficulty") {
      if (!Choose(args[++i], {"easy", "normal", "hard"}, options.difficulty)) {
        error = "the difficulty is easy, normal or hard";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      std::uint64_t seed = 0;
      if (!Parse(args[++i], seed)) {
        error = "the seed is a whole number";
        return std::nullopt;
      }
      options.seed = seed;
    } else if (a.size() > 1 && a.front() == '-') {
      error = Unknown_Option_Text("brivale-play", a);
      return std::nullopt;
    } else if (!Parse(a, options.level) || options.level < 1 || options.level > 36) {
      error = "the level is a number 1..36, not \"" + a + "\"";
      return std::nullopt;
    }
  }
  return options;
}

std::string Play_Usage_Text() {
  return "Usage: brivale-play [LEVEL] [--mode adventure|arcade] [--difficulty easy|normal|hard] [--seed N]\n"
         "       brivale-play --help\n"
         "\n"
         "Opens one level of Brivale directly in the game's window, outside the menus\n"
         "(a development entry).\n"
         "  LEVEL          the level, 1..36 (default 1)\n"
         "  --mode         adventure (default) or arcade\n"
         "  --difficulty   easy, normal (default) or hard\n"
         "  --seed N       the random generator's seed (default: the time of day)\n"
         "  --help         this text\n";
}
