// The scenario runner: a script of commands, one a line, that drives the
// real game code and prints what it is asked to dump.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>

// A line the runner cannot carry out, and why.
struct ScenarioError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A clean game with the data files of `program_folder` loaded, hints and
// sound off, the random generator seeded with 1.
void Start_Scenario(const std::string& program_folder);

// Carries out one line (comments and blank lines do nothing). Throws
// ScenarioError for an unknown command or a bad argument.
void Run_Scenario_Line(const std::string& line, std::ostream& out);

// Runs a whole script: 0 when every line ran and every `expect` held, 1 when
// an `expect` did not (each one reported, the script runs on), 2 after the
// first bad line. Both are reported on `err` as "line N: reason".
int Run_Scenario(std::istream& script, std::ostream& out, std::ostream& err);
