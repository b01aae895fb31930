/*
 * Parses the game's options in one left-to-right pass into a CommandLine. The first conflict or
 * unknown word ends the pass with action Refuse and a one-line refusal. Help outranks Version
 * whatever their order, and neither stops the pass, so later words are still checked: `--help
 * --bogus` is refused.
 */
#include "app/command_line.h"

#include "common/command_words.h"

namespace {
constexpr std::string_view kReplayOption = "--replay";
}  // namespace

CommandLine Parse_Command_Line(const std::vector<std::string>& args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (Is_Help_Word(arg)) {
      line.action = CommandLine::Action::Help;
    } else if (arg == "--version") {
      // Version never replaces Help: `--help --version` and `--version --help` both give Help.
      if (line.action != CommandLine::Action::Help) line.action = CommandLine::Action::Version;
    } else if (arg == "--fullscreen" || arg == "--windowed") {
      bool full = arg == "--fullscreen";
      // Repeating the same choice is accepted; only the opposite one refuses.
      if (line.full_screen && *line.full_screen != full) {
        line.action = CommandLine::Action::Refuse;
        line.refusal = "brivale: --fullscreen and --windowed exclude each other";
        return line;
      }
      line.full_screen = full;
    } else if (arg == kReplayOption || arg.starts_with(std::string(kReplayOption) + "=")) {
      std::string file;
      if (arg == kReplayOption) {
        if (i + 1 == args.size()) {
          line.action = CommandLine::Action::Refuse;
          line.refusal = "brivale: --replay needs a file";
          return line;
        }
        // The next argument is taken whatever it is, so `--replay --help` names a file called
        // --help.
        file = args[++i];
      } else {
        // Example: `--replay=a.brivale-replay` gives a.brivale-replay; `--replay=` gives an empty
        // name.
        file = arg.substr(kReplayOption.size() + 1);
      }
      // An empty name neither conflicts with nor replaces one already given, and naming the same
      // file twice is accepted.
      if (!line.replay.empty() && !file.empty() && file != line.replay) {
        line.action = CommandLine::Action::Refuse;
        line.refusal = "brivale: only one replay is watched at a time";
        return line;
      }
      if (!file.empty()) line.replay = file;
    } else {
      line.action = CommandLine::Action::Refuse;
      line.refusal = "brivale: " + Unknown_Option_Text("brivale", arg);
      return line;
    }
  }
  return line;
}

std::string Usage_Text() {
  return "Usage: brivale [--fullscreen | --windowed] [--replay FILE]\n"
         "       brivale --help | --version\n"
         "\n"
         "Brivale, a puzzle adventure: lay crystal pieces on a map of hexagons and build\n"
         "bridges that lead the knights to safety.\n"
         "  --fullscreen   start full screen, for this run only (the stored option stays)\n"
         "  --windowed     start in a window, for this run only (the stored option stays)\n"
         "  --replay FILE  watch a replay (a .brivale-replay file) once the game has started;\n"
         "                 the menu follows when it ends\n"
         "  --help         this text\n"
         "  --version      the version\n"
         "\n"
         "BRIVALE_HOF_SERVER=http://HOST[:PORT] points the game at an Internet Hall of Fame\n"
         "server for this run (see docs/ONLINE.md).\n";
}

std::string Version_Text() { return std::string("brivale ") + BRIVALE_VERSION + "\n"; }
