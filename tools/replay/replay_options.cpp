#include "replay_options.h"

#include <algorithm>

#include "common/command_words.h"

std::optional<ReplayToolOptions> Read_Replay_Options(const std::vector<std::string>& args, std::string& error) {
  ReplayToolOptions o;
  // The usage is asked for: nothing else on the line is looked at.
  if (std::any_of(args.begin(), args.end(), [](const std::string& a) { return Is_Help_Word(a); })) return o;
  std::vector<std::string> words;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--data") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--data needs a folder";
        return std::nullopt;
      }
      o.data = args[++i];
    } else if (a.size() > 1 && a.front() == '-') {
      error = Unknown_Option_Text("brivale-replay", a);
      return std::nullopt;
    } else {
      words.push_back(a);
    }
  }
  if (words.empty()) {
    error = "a command is needed: verify or info (brivale-replay --help lists the commands)";
    return std::nullopt;
  }
  if (words[0] == "verify") {
    o.command = ReplayCommand::Verify;
  } else if (words[0] == "info") {
    o.command = ReplayCommand::Info;
  } else {
    error = "unknown command \"" + words[0] + "\" (brivale-replay --help lists the commands)";
    return std::nullopt;
  }
  if (words.size() != 2) {
    error = words[0] + (words.size() < 2 ? " needs a replay file" : " takes one replay file");
    return std::nullopt;
  }
  o.file = words[1];
  return o;
}

const char* Replay_Usage() {
  return "Usage: brivale-replay verify FILE [--data DIR]\n"
         "       brivale-replay info FILE [--data DIR]\n"
         "       brivale-replay --help\n"
         "\n"
         "Reads a Brivale replay (.brivale-replay) without a window.\n"
         "  verify FILE   plays the replay again through the game's rules and frame code,\n"
         "                without drawing or sound, and prints one line per level:\n"
         "                  level N, MODE, DIFFICULTY: score S (level points P), knights saved K, END, F frames\n"
         "                (END is won, lost or \"not ended\" for a level saved and not yet\n"
         "                continued), then\n"
         "                  total: game score S, L levels, F frames\n"
         "                When the re-run differs from the recording, the last line is\n"
         "                  differs: level N (entry E), frame F: what differs\n"
         "  info FILE     prints the replay's header and one line per level (seed, the\n"
         "                score and lives it starts with, its recorded end, frames, sizes)\n"
         "  --data DIR    the folder of levels.dat, pieces1.dat and pieces2.dat the replay\n"
         "                is checked against (default the folder of this program)\n"
         "  --help        this text\n"
         "\n"
         "Exit status: 0 every recorded end was reached again (verify) or the header was\n"
         "printed (info); 1 the re-run differs; 2 a bad command line, a file that is not a\n"
         "readable replay, or (verify) a replay recorded with other level data or a data\n"
         "folder that cannot be read, each with one line on standard error.\n";
}
