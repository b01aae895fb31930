/*
 * Formats collected faults as "file:line: reason" lines, leaving out the line for whole-file
 * faults.
 */
#include "source_error.h"

std::string Describe(const std::string& file, const SourceErrors& errors) {
  std::string out;
  for (const SourceError& e : errors)
    out += file + ":" + (e.line > 0 ? std::to_string(e.line) + ":" : std::string()) + " " + e.reason + "\n";
  return out;
}
