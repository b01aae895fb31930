// Whole-file reading and writing. Every file the program writes goes through
// Write_File_Atomic: a temporary file in the same folder, flushed, then
// renamed over the old one, so a crash or a full disk never leaves a
// half-written file behind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The whole file, or nothing when it cannot be read. Files larger than
// max_bytes are refused (outside data never makes us allocate without bound).
std::optional<std::vector<std::uint8_t>> Read_File(const std::string& path,
                                                   std::size_t max_bytes = 64u << 20);
bool Write_File_Atomic(const std::string& path, const void* data, std::size_t size);
inline bool Write_File_Atomic(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return Write_File_Atomic(path, bytes.data(), bytes.size());
}
inline bool Write_File_Atomic(const std::string& path, const std::string& text) {
  return Write_File_Atomic(path, text.data(), text.size());
}

bool File_Exists(const std::string& path);
bool Folder_Exists(const std::string& path);
// Creates one folder (its parent must exist). Creating a folder that exists
// counts as success.
bool Create_Folder(const std::string& path);
// Creates the folder and every missing parent.
bool Create_Folders(const std::string& path);
// True when the folder holds at least one ordinary file.
bool Folder_Has_Regular_Files(const std::string& path);
// The names of the ordinary files in the folder (not its subfolders), in no
// particular order; none when it cannot be read.
std::vector<std::string> Regular_File_Names(const std::string& path);
// Deletes one ordinary file. True when it is gone (also when it never was).
bool Remove_File(const std::string& path);

// The folder of the running executable, without a trailing separator.
std::string Executable_Folder();

// The per-user data folder ($XDG_DATA_HOME, or ~/.local/share), created when
// missing. The answer's status tells why it failed.
enum class FolderStatus { Ok, InvalidId, DoesNotExist };
FolderStatus User_Data_Folder(std::string& folder);
