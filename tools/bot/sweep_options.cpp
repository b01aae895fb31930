/*
 * Turns brivale-bot's arguments into SweepOptions, starting from the defaults (levels 1..36, every
 * difficulty and mode, 20 seeds from seed 1, one worker per core) and changing them option by
 * option. Flags stand alone; each other known option takes the next argument, which Read_Levels,
 * Read_Words and Read_Count turn into the plan's integers, while file and folder values are kept
 * as given. After the loop, --game is checked against the per-level options and narrows the levels
 * to 1.
 */
#include "sweep_options.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "common/command_words.h"

namespace {
// True only when the whole text is one base-10 number that fits a long long: "", " 3" and "12x"
// fail, but a leading minus parses, so "-3" gives -3 and is left to the callers' range checks.
bool Whole_Number(const std::string& text, long long& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Always returns at least one part and keeps empty ones: "" gives {""} and "1,,2" gives {"1", "",
// "2"}, which the readers then reject as no number or word. At the last part find returns npos, so
// at - from exceeds what remains and substr takes the rest.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    std::size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

void Sort_Unique(std::vector<int>& values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
}

// "3", "1,4,7-9", "1-36".
bool Read_Levels(const std::string& text, std::vector<int>& levels, std::string& error) {
  levels.clear();
  for (const std::string& item : Split(text, ',')) {
    // The search starts at index 1 so that a leading minus is read as a sign, not a range dash:
    // "-5" becomes the single level -5 and fails the 1..36 check, while "7-9" splits at index 1
    // into 7 and 9.
    std::size_t dash = item.find('-', 1);
    long long first = 0, last = 0;
    // A single number sets last to first, so "3" runs below as the range 3-3.
    bool numbers = dash == std::string::npos
                       ? Whole_Number(item, first) && (last = first, true)
                       : Whole_Number(item.substr(0, dash), first) && Whole_Number(item.substr(dash + 1), last);
    if (!numbers) {
      error = "--levels: \"" + item + "\" is not a level or a range like 7-9";
      return false;
    }
    if (first < 1 || first > 36 || last < 1 || last > 36) {
      error = "--levels: \"" + item + "\" is outside the levels 1..36";
      return false;
    }
    if (first > last) {
      error = "--levels: the range \"" + item + "\" runs backwards";
      return false;
    }
    for (long long level = first; level <= last; ++level) levels.push_back(int(level));
  }
  Sort_Unique(levels);
  return true;
}

// "easy,hard" against the words {"easy", "normal", "hard"}.
bool Read_Words(const std::string& option, const std::string& text, std::vector<const char*> words,
                std::vector<int>& chosen, std::string& error) {
  chosen.clear();
  for (const std::string& item : Split(text, ',')) {
    // Matching is exact and case-sensitive; the word's position is the value stored, so easy,
    // normal and hard become 0, 1 and 2 as SweepPlan numbers them.
    auto found = std::find_if(words.begin(), words.end(), [&](const char* w) { return item == w; });
    if (found == words.end()) {
      std::string list = words[0];
      // Joins the words for the message: with three, "easy, normal or hard"; with two, "adventure
      // or arcade", since i + 1 < size fails only at the last word.
      for (std::size_t i = 1; i < words.size(); ++i) list += (i + 1 < words.size() ? ", " : " or ") + std::string(words[i]);
      error = option + ": \"" + item + "\" is not " + list;
      return false;
    }
    chosen.push_back(int(found - words.begin()));
  }
  Sort_Unique(chosen);
  return true;
}

bool Read_Count(const std::string& option, const std::string& text, long long low, long long high, long long& value,
                std::string& error) {
  if (!Whole_Number(text, value) || value < low || value > high) {
    error = option + ": \"" + text + "\" is not a whole number " + std::to_string(low) + ".." + std::to_string(high);
    return false;
  }
  return true;
}
}  // namespace

std::optional<SweepOptions> Read_Sweep_Options(const std::vector<std::string>& args, int cores,
                                               std::string& error) {
  SweepOptions o;
  o.plan.levels.clear();
  for (int level = 1; level <= 36; ++level) o.plan.levels.push_back(level);
  o.plan.difficulties = {0, 1, 2};
  o.plan.modes = {0, 1};
  o.plan.seeds = 20;
  o.plan.first_seed = 1;
  // A core count of zero or less still yields one worker.
  o.plan.jobs = std::max(1, cores);

  const std::vector<std::string> with_value = {"--levels", "--difficulty", "--mode",     "--seeds",
                                               "--first-seed", "--jobs",    "--csv",     "--plot",
                                               "--markdown",   "--data",    "--record"};
  // The default level list is never empty, so only this flag tells the --game check whether
  // --levels was given.
  bool levels_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Help does not stop the reading: later arguments are still checked and can still make the
    // call fail.
    if (Is_Help_Word(a)) {
      o.help = true;
      continue;
    }
    if (a == "--quiet") {
      o.quiet = true;
      continue;
    }
    if (a == "--game") {
      o.whole_games = true;
      continue;
    }
    if (std::find(with_value.begin(), with_value.end(), a) == with_value.end()) {
      error = Unknown_Option_Text("brivale-bot", a);
      return std::nullopt;
    }
    // Only a missing or empty next argument counts as no value; one that starts with "--" is taken
    // as the value, so "--csv --quiet" sets the CSV file to "--quiet".
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = a + " needs a value";
      return std::nullopt;
    }
    const std::string& v = args[++i];
    long long n = 0;
    bool ok = true;
    // Each reader clears its vector first, so a repeated option replaces the earlier one rather
    // than adding to it.
    if (a == "--levels") {
      ok = Read_Levels(v, o.plan.levels, error);
      levels_given = true;
    } else if (a == "--difficulty") {
      ok = Read_Words(a, v, {"easy", "normal", "hard"}, o.plan.difficulties, error);
    } else if (a == "--mode") {
      ok = Read_Words(a, v, {"adventure", "arcade"}, o.plan.modes, error);
    } else if (a == "--seeds") {
      ok = Read_Count(a, v, 1, 1000000, n, error);
      o.plan.seeds = int(n);
    } else if (a == "--first-seed") {
      // Seeds up to 2^62 leave room for first_seed + seeds - 1, at most 10^6 more, within
      // std::uint64_t.
      ok = Read_Count(a, v, 0, 1LL << 62, n, error);
      o.plan.first_seed = std::uint64_t(n);
    } else if (a == "--jobs") {
      ok = Read_Count(a, v, 1, 256, n, error);
      o.plan.jobs = int(n);
    } else if (a == "--csv") {
      o.csv = v;
    } else if (a == "--plot") {
      o.plot = v;
    } else if (a == "--markdown") {
      o.markdown = v;
    } else if (a == "--data") {
      o.data = v;
    } else if (a == "--record") {
      o.record = v;
    }
    if (!ok) return std::nullopt;
  }
  // A whole game starts at level 1, as a player's does; the files of a sweep
  // are tables per level, which whole games do not fill.
  if (o.whole_games) {
    const std::pair<const char*, bool> per_level[] = {
        {"--levels", levels_given}, {"--csv", !o.csv.empty()}, {"--plot", !o.plot.empty()},
        {"--markdown", !o.markdown.empty()}};
    for (const auto& [option, given] : per_level) {
      if (given) {
        error = std::string("--game plays whole games from level 1: ") + option + " does not go with it";
        return std::nullopt;
      }
    }
    o.plan.levels = {1};
  }
  return o;
}

// A string literal, so the returned pointer stays valid for the whole run.
const char* Sweep_Usage() {
  return "usage: brivale-bot [options]\n"
         "Plays every level x difficulty x mode x seed headless and sums up how the bot fared.\n"
         "  --levels L        levels: 3, 1,4,7-9, 1-36 (default 1-36)\n"
         "  --difficulty D    easy,normal,hard (default all three)\n"
         "  --mode M          adventure,arcade (default both)\n"
         "  --seeds N         games per level, difficulty and mode (default 20)\n"
         "  --first-seed S    the first seed; the games use S .. S+N-1 (default 1)\n"
         "  --jobs J          worker processes (default the number of cores)\n"
         "  --csv FILE        one row per level, difficulty and mode\n"
         "  --plot FILE.png   the win rate and pieces laid per level, as a picture\n"
         "  --markdown FILE   the win rates per level as a Markdown table\n"
         "  --game            whole games instead: from level 1 with three lives, a lost\n"
         "                    level tried again, until level 36 is won or the last life\n"
         "                    is lost; one game per difficulty, mode and seed\n"
         "  --record DIR      writes each game's replay into DIR (made when missing):\n"
         "                    levelLL-DIFFICULTY-MODE-seedS.brivale-replay per level,\n"
         "                    with --game game-DIFFICULTY-MODE-seedS.brivale-replay\n"
         "                    (brivale-replay verify FILE plays one again)\n"
         "  --data DIR        the folder of levels.dat, pieces1.dat, pieces2.dat\n"
         "                    (default the folder of this program)\n"
         "  --quiet           no progress on stderr\n"
         "  --help            this text\n"
         "Exit status: 0 the games were played (won or not), 1 a file or replay could not\n"
         "be written, 2 a bad command line or missing level data.\n";
}
