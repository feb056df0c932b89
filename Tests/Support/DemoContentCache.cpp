/*
 * Stores a list of path and data pairs in a file beside the running test program and reads it
 * back, keyed to that program's size and modification time. The file holds a text stamp line, then
 * a 64-bit file count. Each file then follows as a 64-bit path length, the path, a 64-bit data
 * length and the data, with sizes in the machine's own byte order. Any mismatch, short read or
 * trailing byte makes the reader return nothing, so the caller makes the content again.
 */
#include "Support/DemoContentCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The program's path, and a line naming its size and time.
bool ProgramStamp(std::string& path, std::string& stamp) {
  std::error_code error;
  // Resolves the running executable through the Linux /proc link. A failure here or in stat gives
  // up, so no copy is read or written.
  path = std::filesystem::read_symlink("/proc/self/exe", error).string();
  struct stat info {};
  if (error || stat(path.c_str(), &info) != 0) return false;
  stamp = "demo content of " + std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
          std::to_string(info.st_mtim.tv_nsec) + "\n";
  return true;
}

std::string CachePath(const std::string& program) { return program + ".demo-content"; }

void PutSize(std::string& out, uint64_t size) { out.append(reinterpret_cast<const char*>(&size), sizeof(size)); }

bool TakeSize(const std::string& in, size_t& at, uint64_t& size) {
  // Compares the remaining length instead of adding to at, so the check itself cannot overflow
  // when at is near the end.
  if (in.size() - at < sizeof(size)) return false;
  std::copy_n(in.data() + at, sizeof(size), reinterpret_cast<char*>(&size));
  at += sizeof(size);
  return true;
}

}  // namespace

std::optional<std::vector<SArchiveFile>> ReadDemoContentCache() {
  std::string program, stamp;
  if (!ProgramStamp(program, stamp)) return std::nullopt;
  std::ifstream file(CachePath(program), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // A missing or unreadable file yields no bytes, which cannot match the stamp, so that case ends
  // here.
  if (bytes.compare(0, stamp.size(), stamp) != 0) return std::nullopt;
  size_t at = stamp.size();
  uint64_t count = 0;
  if (!TakeSize(bytes, at, count)) return std::nullopt;
  std::vector<SArchiveFile> files;
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t pathSize = 0, dataSize = 0;
    if (!TakeSize(bytes, at, pathSize) || bytes.size() - at < pathSize) return std::nullopt;
    std::string path = bytes.substr(at, pathSize);
    at += pathSize;
    if (!TakeSize(bytes, at, dataSize) || bytes.size() - at < dataSize) return std::nullopt;
    files.push_back({std::move(path),
                     std::vector<uint8_t>(bytes.begin() + ptrdiff_t(at), bytes.begin() + ptrdiff_t(at + dataSize))});
    at += dataSize;
  }
  // Bytes left over after the last file reject the whole copy.
  if (at != bytes.size()) return std::nullopt;
  return files;
}

void WriteDemoContentCache(const std::vector<SArchiveFile>& files) {
  std::string program, stamp;
  if (!ProgramStamp(program, stamp)) return;
  std::string bytes = stamp;
  PutSize(bytes, files.size());
  for (const SArchiveFile& file : files) {
    PutSize(bytes, file.m_szPath.size());
    bytes += file.m_szPath;
    PutSize(bytes, file.m_aData.size());
    bytes.append(file.m_aData.begin(), file.m_aData.end());
  }
  const std::string own = CachePath(program) + "." + std::to_string(getpid());
  {
    std::ofstream out(own, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) return;
  }
  std::error_code error;
  std::filesystem::rename(own, CachePath(program), error);
  // A failed rename removes this process's own file and leaves any earlier copy in place.
  if (error) std::filesystem::remove(own, error);
}
