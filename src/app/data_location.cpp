/*
 * Builds the candidate folders from the executable's folder and BRIVALE_DATA_RELATIVE, keeps the
 * one Find_Program_Folder picks, and leaves ProgramFolder unchanged when none is found.
 */
#include "app/data_location.h"

#include <cstdio>

#include "core/program_folder.h"
#include "platform/files.h"

#ifndef BRIVALE_DATA_RELATIVE
#define BRIVALE_DATA_RELATIVE ""
#endif

bool Locate_Program_Folder(const std::string& program) {
  std::vector<std::string> searched = Program_Folder_Candidates(Executable_Folder(), BRIVALE_DATA_RELATIVE);
  std::string found = Find_Program_Folder(searched);
  if (found.empty()) {
    std::fprintf(stderr, "%s\n", Missing_Data_Message(program, searched).c_str());
    return false;
  }
  ProgramFolder = found;
  return true;
}
