#include "Platform/System/UserData.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace Platform {

namespace {

const char* NonEmptyVariable(const char* name) {
  const char* value = getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

std::string HomeFolder() {
  if (const char* home = NonEmptyVariable("HOME")) return home;
  const passwd* entry = getpwuid(getuid());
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
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    next += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool IsRegularFile(int folder, const dirent& entry) {
  if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_REG;
  struct stat info;
  return fstatat(folder, entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string UserDataFolder() {
  if (const char* appData = NonEmptyVariable("APPDATA")) return appData;
  if (const char* dataHome = NonEmptyVariable("XDG_DATA_HOME")) return dataHome;
  return HomeFolder() + "/.local/share";
}

bool CreateFolder(const char* path) {
  const std::string folder(path);
  for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    mkdir(folder.substr(0, slash).c_str(), 0755);
  }
  mkdir(path, 0755);
  return IsFolder(path);
}

bool ReplaceFile(const char* path, const void* data, size_t size) {
  const std::string temporary = std::string(path) + ".tmp";
  const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) return false;
  const bool written = WriteAll(file, data, size) && fsync(file) == 0;
  const bool closed = close(file) == 0;
  if (written && closed && rename(temporary.c_str(), path) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

std::vector<std::string> ListFolderFiles(const char* folder) {
  std::vector<std::string> names;
  DIR* listing = opendir(folder);
  if (listing == nullptr) return names;
  while (const dirent* entry = readdir(listing)) {
    if (IsRegularFile(dirfd(listing), *entry)) names.emplace_back(entry->d_name);
  }
  closedir(listing);
  return names;
}

}  // namespace Platform
