// The few options the game takes on its command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  enum class Action { Run, Help, Version, Refuse } action = Action::Run;
  std::optional<bool> full_screen;  // --fullscreen / --windowed: for this run only
  // --replay FILE (or --replay=FILE): the replay watched once the game has
  // started. An empty --replay= asks for none: it is what a launcher passes
  // for the desktop entry's --replay=%f when it opens no file.
  std::string replay;
  std::string refusal;              // one line, for a command line that is refused
};

// `args` without the program name.
CommandLine Parse_Command_Line(const std::vector<std::string>& args);
// What --help prints.
std::string Usage_Text();
// What --version prints: "brivale 1.06".
std::string Version_Text();
