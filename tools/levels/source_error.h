// A fault found in a source file: where and why.
#pragma once

#include <string>
#include <vector>

struct SourceError {
  int line = 0;  // 1-based; 0 when the fault concerns the whole file
  std::string reason;
};
using SourceErrors = std::vector<SourceError>;

// "file:line: reason" lines, one per fault.
std::string Describe(const std::string& file, const SourceErrors& errors);
