/*
 * Finds the per-user data folder and reads, writes and lists files in it. ReplaceFile writes the
 * new content to path + ".tmp", flushes it with fsync and renames it over the target, so the
 * target holds either the old or the new content. It refuses when the target or the temporary path
 * holds anything other than a regular file. ReadUserFile reads up to a limit without following a
 * final symbolic link, and tells a missing file from an unreadable one. ListFolderFiles returns
 * the names of regular files only.
 */
#include "Platform/System/UserData.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace Platform {

namespace {

const char* NonEmptyVariable(const char* name) {
  const char* value = getenv(name);
  // An empty variable counts as unset.
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

std::string HomeFolder() {
  if (const char* home = NonEmptyVariable("HOME")) return home;
  const passwd* entry = getpwuid(getuid());
  // When neither HOME nor the password entry gives a folder, the result is empty, and
  // UserDataFolder then yields "/.local/share".
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

bool IsFolder(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool WriteAll(int file, const void* data, size_t size) {
  const char* next = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(file, next, size);
    // An interrupted write is retried; a write of zero bytes counts as failure, so the loop cannot
    // spin.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    next += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool IsRegularFile(int folder, const dirent& entry) {
  // Uses d_type when the file system fills it in; otherwise fstatat relative to the open folder,
  // following links, so a link to a regular file counts as one.
  if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_REG;
  struct stat info;
  return fstatat(folder, entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

// Whether nothing but a regular file, or nothing at all, stands at the path.
bool HoldsNoOtherThing(const char* path) {
  struct stat info;
  // lstat makes a symbolic link at the path count as something else, and any error other than
  // ENOENT is refused.
  if (lstat(path, &info) == 0) return S_ISREG(info.st_mode);
  return errno == ENOENT;
}

// A new file of its own at the path; a regular file left there goes first. -1 when anything
// else stands there, or stands there again by the time the file is made.
int CreateNewFile(const char* path) {
  struct stat info;
  if (lstat(path, &info) == 0) {
    // Removes a regular file left there, such as an old temporary; O_EXCL with O_NOFOLLOW then
    // fails if anything, a link included, appears there again.
    if (!S_ISREG(info.st_mode) || unlink(path) != 0) return -1;
  }
  return open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

bool ReadAll(int file, size_t limit, std::vector<uint8_t>& bytes) {
  uint8_t chunk[4096];
  while (bytes.size() < limit) {
    // Each read is capped at what the limit leaves, so bytes never grows past the limit; content
    // beyond the limit is not read, and the result is still Read.
    const ssize_t got = read(file, chunk, std::min(sizeof(chunk), limit - bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return true;
}

}  // namespace

std::string UserDataFolder() {
  // APPDATA is checked first, ahead of XDG_DATA_HOME.
  if (const char* appData = NonEmptyVariable("APPDATA")) return appData;
  if (const char* dataHome = NonEmptyVariable("XDG_DATA_HOME")) return dataHome;
  return HomeFolder() + "/.local/share";
}

bool CreateFolder(const char* path) {
  const std::string folder(path);
  // Starting at 1 skips the empty prefix of an absolute path; mkdir errors such as an existing
  // folder are ignored, and success is judged only by IsFolder.
  for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    mkdir(folder.substr(0, slash).c_str(), 0755);
  }
  mkdir(path, 0755);
  return IsFolder(path);
}

bool ReplaceFile(const char* path, const void* data, size_t size) {
  const std::string temporary = std::string(path) + ".tmp";
  // Checked before any temporary file is made, so a folder or link at the target is never
  // replaced.
  if (!HoldsNoOtherThing(path)) return false;
  const int file = CreateNewFile(temporary.c_str());
  if (file < 0) return false;
  // fsync runs before the rename so the data is on disk before the name points to it.
  const bool written = WriteAll(file, data, size) && fsync(file) == 0;
  const bool closed = close(file) == 0;
  if (written && closed && rename(temporary.c_str(), path) == 0) return true;
  // Every failure removes the temporary file and leaves the target untouched.
  unlink(temporary.c_str());
  return false;
}

UserFileRead ReadUserFile(const char* path, size_t limit, std::vector<uint8_t>& bytes) {
  bytes.clear();
  // O_NONBLOCK keeps a FIFO from holding the open, and O_NOFOLLOW refuses a final symbolic link,
  // which lands in Unreadable.
  const int file = open(path, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (file < 0) return errno == ENOENT ? UserFileRead::Missing : UserFileRead::Unreadable;
  struct stat info;
  const bool read = fstat(file, &info) == 0 && S_ISREG(info.st_mode) && ReadAll(file, limit, bytes);
  close(file);
  // Partly read bytes are discarded on failure.
  if (!read) bytes.clear();
  return read ? UserFileRead::Read : UserFileRead::Unreadable;
}

std::vector<std::string> ListFolderFiles(const char* folder) {
  std::vector<std::string> names;
  DIR* listing = opendir(folder);
  if (listing == nullptr) return names;
  while (const dirent* entry = readdir(listing)) {
    // Hidden files are included, "." and ".." are left out because they are folders, and names
    // come in readdir's order.
    if (IsRegularFile(dirfd(listing), *entry)) names.emplace_back(entry->d_name);
  }
  closedir(listing);
  return names;
}

}  // namespace Platform
