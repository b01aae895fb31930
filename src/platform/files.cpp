/*
 * Wraps POSIX and std::filesystem file handling with error codes, so failures come back as false,
 * empty or nullopt instead of exceptions. Writes go to a per-process temporary file that is synced
 * and renamed over the target, then the folder is synced, so a reader sees either the old or the
 * new contents.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::optional<std::vector<std::uint8_t>> Read_File(const std::string& path, std::size_t max_bytes) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  auto size = fs::file_size(path, ec);
  // A file over max_bytes is refused whole, never truncated.
  if (ec || size > max_bytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes(size);
  // An empty file skips the read and gives an empty vector.
  if (size && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) return std::nullopt;
  return bytes;
}

bool Write_File_Atomic(const std::string& path, const void* data, std::size_t size) {
  // The process id keeps two running copies from sharing one temporary file.
  std::string temp = path + ".tmp-" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const auto* p = static_cast<const std::uint8_t*>(data);
  std::size_t left = size;
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    // A write interrupted by a signal is retried; a partial write advances p and continues.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) { ok = false; break; }
    p += n;
    left -= std::size_t(n);
  }
  // The data reaches the disk before the name points at it.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    // On any failure the temporary file is removed and the target keeps its contents.
    std::remove(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  fs::path folder = fs::path(path).parent_path();
  // A bare file name has an empty parent, so the current folder is synced; a failure here does not
  // fail the write.
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool File_Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Folder_Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Create_Folder(const std::string& path) {
  if (::mkdir(path.c_str(), 0755) == 0) return true;
  // An existing folder counts as success; an existing non-folder does not.
  return errno == EEXIST && Folder_Exists(path);
}

bool Create_Folders(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Success is judged only by the folder existing afterwards.
  return Folder_Exists(path);
}

bool Folder_Has_Regular_Files(const std::string& path) {
  std::error_code ec;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) return true;
  return false;
}

std::vector<std::string> Regular_File_Names(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  return names;
}

bool Remove_File(const std::string& path) {
  std::error_code ec;
  // fs::remove reports no error for a missing path, so a missing file counts as removed.
  if (fs::is_directory(path, ec)) return false;
  fs::remove(path, ec);
  return !ec;
}

std::string Executable_Folder() {
  std::error_code ec;
  // Without the /proc link the current folder is used.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  std::string folder = exe.parent_path().string();
  return folder.empty() ? "/" : folder;
}

FolderStatus User_Data_Folder(std::string& folder) {
  folder.clear();
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string path;
  if (data && *data == '/') path = data;  // only an absolute path counts, as the XDG rules say
  else if (const char* home = std::getenv("HOME"); home && *home == '/') path = std::string(home) + "/.local/share";
  else return FolderStatus::InvalidId;
  // The folder is created when missing; on failure folder stays empty.
  if (!Create_Folders(path)) return FolderStatus::DoesNotExist;
  folder = path;
  return FolderStatus::Ok;
}
