/*
 * Picks the folder for each kind of data file and creates it on first use: with version code 11
 * the per-user folder from User_Data_Folder, otherwise the program folder, which is also the
 * fallback, after a message, when the user folder cannot be found.
 */
#include "persist/data_folder.h"

#include "core/program_folder.h"
#include "platform/files.h"

DataFolderState Data_Folders;

namespace {
// Paths use the platform's separator; the names keep the game's rules.
constexpr char kSeparator = '/';

// Messages are dropped while no Show_Message is set.
void Tell(const char* message) {
  if (Data_Folders.Show_Message) Data_Folders.Show_Message(message);
}

std::string Program_Fallback(int kind) {
  return kind == 1 ? ProgramFolder + "/" : ProgramFolder + "/saved/";
}
}  // namespace

std::string With_Backslash(const std::string& path) {
  if (!path.empty() && path.back() == kSeparator) return path;
  return path + kSeparator;
}

std::string Data_Folder(int kind) {
  if (Data_Folders.WindowsVersion != 11) return Program_Fallback(kind);
  std::string user;
  switch (User_Data_Folder(user)) {
    case FolderStatus::Ok:
      // Kinds 0 and 1 share the same folder here; only kind 2 stops at the user folder itself.
      return kind == 2 ? user + "/" : user + "/WENDRA/Brivale/";
    case FolderStatus::InvalidId:
      Tell(kInvalidFolderIdMessage);
      return Program_Fallback(kind);
    case FolderStatus::DoesNotExist:
      Tell(kFolderDoesNotExistMessage);
      return Program_Fallback(kind);
  }
  return {};
}

bool Folder_Has_Files(const std::string& path) { return Folder_Has_Regular_Files(path); }

bool Create_Data_Folder_On_First_Use() {
  // Kind 0 decides: a folder that already holds files is left as it is.
  if (Folder_Has_Files(With_Backslash(Data_Folder(0)))) return false;
  if (Data_Folders.WindowsVersion == 11) {
    std::string base = Data_Folder(2);
    Create_Folder(base + "WENDRA");
    Create_Folder(base + "WENDRA/Brivale");
    return true;
  }
  Create_Folder(With_Backslash(Data_Folder(0)));
  return false;
}
