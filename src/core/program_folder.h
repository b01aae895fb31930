// The program folder: the executable's folder, where images/, music/ and the
// data files lie. Start-up sets it once; tests point it at their own folders.
#pragma once

#include <string>

// Without a trailing separator.
extern std::string ProgramFolder;

// The program folder followed by the relative path.
std::string Program_Path(const std::string& relative);
