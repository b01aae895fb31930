/*
 * Turns brivale-replay's argument list into a ReplayToolOptions and holds the usage text.
 * Read_Replay_Options makes one pass. Options that take a value consume the next argument, any
 * other argument starting with '-' is refused, and everything else is collected as words: the
 * first word is the command and the second is the file. The checks that tie options to commands
 * run after the pass, so the order of arguments on the line does not matter. Each refusal leaves a
 * one-line reason in `error` and returns nothing.
 */
#include "replay_options.h"

#include <algorithm>
#include <charconv>

#include "common/command_words.h"
#include "persist/player_table.h"

std::optional<ReplayToolOptions> Read_Replay_Options(const std::vector<std::string>& args, std::string& error) {
  ReplayToolOptions o;
  // Records whether --name appeared. An empty value given after --name still counts as given, and
  // o.name alone could not tell that apart from no --name at all.
  bool named = false;
  // The usage is asked for: nothing else on the line is looked at.
  if (std::any_of(args.begin(), args.end(), [](const std::string& a) { return Is_Help_Word(a); })) return o;
  // The arguments that are not options, in order; they are checked only after the whole line is
  // scanned.
  std::vector<std::string> words;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--data") {
      // A missing or empty folder is refused here, because an empty data field already means the
      // program's own folder.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--data needs a folder";
        return std::nullopt;
      }
      // The pre-increment steps past the consumed value so it is not read again as a word. A
      // repeated --data replaces the earlier one.
      o.data = args[++i];
    } else if (a == "--name") {
      // Unlike --data, an empty value is accepted here; upload later refuses a name that is blank
      // after trimming.
      if (i + 1 >= args.size()) {
        error = "--name needs a name";
        return std::nullopt;
      }
      o.name = args[++i];
      named = true;
    } else if (a == "--player") {
      // A missing value becomes an empty string, which the check below refuses.
      const std::string id = i + 1 < args.size() ? args[i + 1] : std::string();
      std::int64_t value = -1;
      // from_chars must consume the whole text, so "12x" fails the end check. A leading space or
      // '+' fails the parse. A minus sign parses but is refused by value < 0, and text too large
      // for int64 fails with an error code. The accepted range is 0 to kIdLimit - 1.
      const auto [end, failed] = std::from_chars(id.data(), id.data() + id.size(), value);
      if (id.empty() || failed != std::errc() || end != id.data() + id.size() || value < 0 || value >= kIdLimit) {
        error = "--player needs a player id, 0 to " + std::to_string(kIdLimit - 1);
        return std::nullopt;
      }
      o.player = value;
      // Steps past the id that was just read.
      ++i;
    } else if (a.size() > 1 && a.front() == '-') {
      error = Unknown_Option_Text("brivale-replay", a);
      return std::nullopt;
    } else {
      words.push_back(a);
    }
  }
  // Only options were given, or nothing at all.
  if (words.empty()) {
    error = "a command is needed: verify, info or upload (brivale-replay --help lists the commands)";
    return std::nullopt;
  }
  // Only the first word selects the command; for example, "info a.rep" gives Info with file
  // "a.rep".
  if (words[0] == "verify") {
    o.command = ReplayCommand::Verify;
  } else if (words[0] == "info") {
    o.command = ReplayCommand::Info;
  } else if (words[0] == "upload") {
    o.command = ReplayCommand::Upload;
  } else {
    error = "unknown command \"" + words[0] + "\" (brivale-replay --help lists the commands)";
    return std::nullopt;
  }
  // Exactly the command and one file are allowed. "verify" alone gets "needs a replay file", and
  // "verify a b" gets "takes one replay file".
  if (words.size() != 2) {
    error = words[0] + (words.size() < 2 ? " needs a replay file" : " takes one replay file");
    return std::nullopt;
  }
  o.file = words[1];
  const bool upload = o.command == ReplayCommand::Upload;
  // Checked through the flag rather than the name's text, so an explicit empty --name passes here
  // and is refused later in upload.
  if (upload && !named) {
    error = "upload needs --name NAME";
    return std::nullopt;
  }
  // When --name and --player are both given to verify or info, --name is the one reported.
  if (!upload && (named || o.player)) {
    error = std::string(named ? "--name" : "--player") + " goes with upload only";
    return std::nullopt;
  }
  return o;
}

// A string literal, so the returned pointer stays valid for the whole run.
const char* Replay_Usage() {
  return "Usage: brivale-replay verify FILE [--data DIR]\n"
         "       brivale-replay info FILE [--data DIR]\n"
         "       brivale-replay upload FILE --name NAME [--player ID]\n"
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
         "  upload FILE   sends the result of a finished game's replay to the Internet Hall\n"
         "                of Fame server the game is set to (BRIVALE_HOF_SERVER, else\n"
         "                [Online] Server= in Brivale.ini) as the game does after a game:\n"
         "                the upload form (the replay's score, level, mode, difficulty and\n"
         "                game id, a fresh check code), then, when the form was taken, the\n"
         "                replay. It prints \"upload ok\" or \"upload failed\", then\n"
         "                \"replay ok\" or \"replay failed\" (failed also when not sent)\n"
         "  --name NAME   the name the result goes under (at most 40 characters)\n"
         "  --player ID   the player id sent with it; by default the id of the game's\n"
         "                current player, read from the player table in the game's\n"
         "                data folder (upload refuses when there is no current player)\n"
         "  --help        this text\n"
         "\n"
         "Exit status: 0 every recorded end was reached again (verify), the header was\n"
         "printed (info), or the result and the replay were both taken (upload); 1 the\n"
         "re-run differs (verify), or the result or the replay was not taken (upload);\n"
         "2 a bad command line, a file that is not a readable replay, or (verify) a\n"
         "replay recorded with other level data or a data folder that cannot be read,\n"
         "or (upload) a game that did not end, a replay larger than 1 MiB, no server\n"
         "set or no player id, each with one line on standard error.\n";
}
