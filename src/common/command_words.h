// What every program of the game answers on its command line: --help (or -h)
// prints the usage on standard output and ends with status 0; an option it
// does not know is refused in one line on standard error, status 2.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int kUsageRefused = 2;

// Why an option is refused: `unknown option "--x" (program --help lists the
// options)`; the program's name and ": " go before it on the line.
std::string Unknown_Option_Text(std::string_view program, std::string_view option);

// Whether a word asks for the usage.
bool Is_Help_Word(std::string_view word);

// For programs whose words are all positional (files, folders): --help
// anywhere prints `usage` and gives 0; a word that starts with "-" (other
// than "-" alone) is refused and gives 2; otherwise nothing, and the
// program goes on with its words.
std::optional<int> Answer_Help_Or_Unknown(std::string_view program, std::string_view usage,
                                          const std::vector<std::string>& words);

// The words the programs read and print for a mode (0 "adventure", 1
// "arcade") and a difficulty (0 "easy", 1 "normal", 2 "hard"); "?" for
// another number.
const char* Mode_Word(int mode);
const char* Difficulty_Word(int difficulty);
