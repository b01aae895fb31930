/*
 * Builds paths beside the program by joining the folder, a slash and the relative path.
 */
#include "app/program_folder.h"

#include "persist/data_folder.h"

std::string Program_Path(const std::string& relative) { return Data_Folders.ProgramFolder + "/" + relative; }
