// Where the game's changing files live. With version code 11 (every Linux
// desktop) that is the per-user folder <user data>/WENDRA/Brivale/; with any
// other code, the program folder (and its saved/ folder).
#pragma once

#include <string>

struct DataFolderState {
  int WindowsVersion = 11;
  void (*Show_Message)(const std::string& text) = nullptr;  // an OK box with the application title
};
extern DataFolderState Data_Folders;

constexpr const char* kInvalidFolderIdMessage = "An invalid folder ID was specified";
constexpr const char* kFolderDoesNotExistMessage = "The folder does not exist";

// Kind 0: player table and saved games; 1: local Hall of Fame; 2: where the
// per-user folders are created. Always ends with a separator, or is empty.
std::string Data_Folder(int kind);
std::string With_Backslash(const std::string& path);
bool Folder_Has_Files(const std::string& path);

// Creates the data folder when it holds no file yet. Returns true when it was
// (re)created with version code 11, the case where a fresh Hall of Fame file
// must be written.
bool Create_Data_Folder_On_First_Use();
