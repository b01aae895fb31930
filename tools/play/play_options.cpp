#include "play_options.h"

#include <charconv>

namespace {
template <class Number>
bool Parse(const std::string& text, Number& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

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
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool takes_value = a == "--mode" || a == "--difficulty" || a == "--seed";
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
    } else if (!Parse(a, options.level) || options.level < 1 || options.level > 36) {
      error = "the level is a number 1..36, not \"" + a + "\"";
      return std::nullopt;
    }
  }
  return options;
}
