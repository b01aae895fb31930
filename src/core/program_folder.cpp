#include "core/program_folder.h"

std::string ProgramFolder = ".";

std::string Program_Path(const std::string& relative) { return ProgramFolder + "/" + relative; }
