/*
 * Resolves content paths, written with either separator and in any ASCII case, to real POSIX
 * paths. It also opens, sizes and reads regular files through a descriptor wrapped in File.
 * ResolvePath first tries the path as written, then walks it component by component. At each step
 * it takes the exact name when it exists, and otherwise a case-insensitive match from the folder's
 * listing. OpenFile and SetWorkingDirectory both go through ResolvePath, and the file also reports
 * the working and executable directories.
 */
#include "Platform/System/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace Platform {

// Owns the descriptor, which only CloseFile closes.
struct File {
  int descriptor;
};

namespace {

bool Exists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Equal only when both strings have the same length and each letter matches without regard to
// ASCII case: "Data" matches "DATA" but not "Data2".
bool EqualIgnoringCase(const char* a, const std::string& b) {
  size_t i = 0;
  for (; a[i] && i < b.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return a[i] == '\0' && i == b.size();
}

// The entry of a folder whose name matches without regard to case; of several, the
// smallest by bytes, so that the choice never depends on the folder's order.
bool FindIgnoringCase(const std::string& folder, const std::string& name, std::string& found) {
  // An empty folder means a relative path at its first component, so the current directory is
  // listed.
  DIR* directory = opendir(folder.empty() ? "." : folder.c_str());
  if (!directory) return false;
  bool matched = false;
  while (const dirent* entry = readdir(directory)) {
    if (!EqualIgnoringCase(entry->d_name, name)) continue;
    // Example: when both "TEX" and "tex" match, "TEX" is kept because it is smaller by bytes.
    if (!matched || found.compare(entry->d_name) > 0) found = entry->d_name;
    matched = true;
  }
  closedir(directory);
  return matched;
}

std::vector<std::string> SplitComponents(const std::string& path) {
  std::vector<std::string> components;
  size_t start = 0;
  // The <= lets the piece after the last slash be taken, and empty pieces are dropped, so "a//b/"
  // gives {"a", "b"}.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) components.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return components;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // Avoids a doubled slash after the root "/".
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::string ResolvePath(const char* path) {
  std::string slashed(path);
  for (char& c : slashed) {
    if (c == '\\') c = '/';
  }
  // An empty path, or one that exists as written, comes back without any listing.
  if (slashed.empty() || Exists(slashed)) return slashed;

  const std::vector<std::string> components = SplitComponents(slashed);
  // A leading slash is kept as the root; a relative path starts empty and so resolves against the
  // working directory.
  std::string resolved = slashed[0] == '/' ? "/" : "";
  for (size_t i = 0; i < components.size(); ++i) {
    std::string exact = Join(resolved, components[i]);
    std::string match;
    if (Exists(exact)) {
      resolved = exact;
    } else if (FindIgnoringCase(resolved, components[i], match)) {
      resolved = Join(resolved, match);
    } else {
      // Once a component matches nothing, the rest are appended as written; i then equals the
      // size, which ends the outer loop too.
      for (; i < components.size(); ++i) resolved = Join(resolved, components[i]);
    }
  }
  return resolved;
}

File* OpenFile(const char* path, OpenFailure* failure) {
  OpenFailure ignored;
  OpenFailure& why = failure ? *failure : ignored;
  // Missing is the default for any failed open, permission errors included.
  why = OpenFailure::Missing;
  const int descriptor = open(ResolvePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat status;
  // fstat on the open descriptor checks the very file that was opened.
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    why = OpenFailure::NotRegular;
    return nullptr;
  }
  why = OpenFailure::None;
  return new File{descriptor};
}

void CloseFile(File* file) {
  if (!file) return;
  close(file->descriptor);
  delete file;
}

uint64_t GetFileSize(File* file) {
  struct stat status;
  // A failed fstat reports size 0.
  if (fstat(file->descriptor, &status) != 0) return 0;
  return static_cast<uint64_t>(status.st_size);
}

size_t ReadFile(File* file, uint64_t offset, void* destination, size_t count) {
  size_t done = 0;
  while (done < count) {
    const ssize_t got = pread(file->descriptor, static_cast<char*>(destination) + done, count - done,
                              static_cast<off_t>(offset + done));
    // An interrupted read is retried; an error or the end of the file stops the loop with what was
    // read so far.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

std::string GetWorkingDirectory() {
  char buffer[PATH_MAX];
  // Falls back to "." when getcwd fails, for example when the path is longer than the buffer.
  return getcwd(buffer, sizeof(buffer)) ? std::string(buffer) : std::string(".");
}

bool SetWorkingDirectory(const char* path) { return chdir(ResolvePath(path).c_str()) == 0; }

std::string GetExecutableDirectory() {
  char buffer[PATH_MAX];
  // readlink does not add a terminator, so the string is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (length <= 0) return GetWorkingDirectory();
  const std::string program(buffer, static_cast<size_t>(length));
  const size_t slash = program.rfind('/');
  // Example: "/usr/bin/game" gives "/usr/bin", and "/game" gives "/".
  return slash == 0 ? std::string("/") : program.substr(0, slash);
}

}  // namespace Platform
