// Files beside the program: images/, music/ and the data files.
#pragma once

#include <string>

// The program folder (the executable's folder) followed by the relative path.
std::string Program_Path(const std::string& relative);
