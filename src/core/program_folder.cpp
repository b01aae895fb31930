/*
 * Finds the folder holding the game's data. Program_Folder_Candidates lists the executable's
 * folder and, when it differs, the installed one. Find_Program_Folder returns the first that
 * Is_Program_Folder accepts against Program_Folder_Contents, and Missing_Data_Message words the
 * failure. Program_Path joins paths onto ProgramFolder, which is "." until assigned.
 */
#include "core/program_folder.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::string ProgramFolder = ".";

std::string Program_Path(const std::string& relative) { return ProgramFolder + "/" + relative; }

const std::vector<std::string>& Program_Folder_Contents() {
  // A trailing slash marks a folder.
  static const std::vector<std::string> contents = {"levels.dat", "pieces1.dat", "pieces2.dat", "images/", "music/"};
  return contents;
}

bool Is_Program_Folder(const std::string& folder) {
  std::error_code ec;
  for (const std::string& entry : Program_Folder_Contents()) {
    if (entry.back() == '/') {
      if (!fs::is_directory(folder + "/" + entry, ec)) return false;
      continue;
    }
    if (!fs::is_regular_file(folder + "/" + entry, ec)) return false;
    // A regular file must also open for reading, so a file the process cannot read rejects the
    // folder.
    std::ifstream file(folder + "/" + entry, std::ios::binary);
    if (!file) return false;
  }
  return true;
}

std::vector<std::string> Program_Folder_Candidates(const std::string& executable_folder,
                                                   const std::string& installed_relative) {
  std::vector<std::string> candidates = {executable_folder};
  if (!installed_relative.empty()) {
    // For "bin" and ".", "bin/." normalises to "bin/", which becomes "bin" once its slash is
    // stripped; it equals the first candidate, so no duplicate is added. A lone "/" is kept.
    fs::path installed = (fs::path(executable_folder) / installed_relative).lexically_normal();
    std::string text = installed.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    if (text != executable_folder) candidates.push_back(text);
  }
  return candidates;
}

std::string Find_Program_Folder(const std::vector<std::string>& candidates) {
  for (const std::string& folder : candidates)
    if (Is_Program_Folder(folder)) return folder;
  return {};
}

std::string Missing_Data_Message(const std::string& program, const std::vector<std::string>& searched) {
  std::string names;
  for (const std::string& entry : Program_Folder_Contents()) names += (names.empty() ? "" : ", ") + entry;
  std::string folders;
  for (std::size_t i = 0; i < searched.size(); ++i)
    folders += (i == 0 ? "" : i + 1 == searched.size() ? " or " : ", ") + searched[i];
  return program + ": the game's data (" + names + ") was not found in " + folders + ".";
}
