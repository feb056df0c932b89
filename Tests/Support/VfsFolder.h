#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Fulcra/Core/CVFS.h"
#include "Support/TempFolder.h"
#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// A temporary working folder with loose content under "Content" and, once packed, the
// same files in an archive (the table "Content.PK2" beside its data); Mount makes a file
// system over either the global one until the next Mount or the end of the test.
class CVfsFolder {
 public:
  static constexpr const char* kBase = "Content";

  CVfsFolder() : m_Working(m_Temp.GetPath()) {}
  ~CVfsFolder() {
    Unmount();
    CVFS::SetArchiveMode(true);
  }

  void Add(const std::string& path, const std::string& bytes) {
    m_Temp.Write(std::string(kBase).append("/").append(path), bytes);
  }
  void Add(const std::string& path, const std::vector<uint8_t>& bytes) {
    Add(path, std::string(bytes.begin(), bytes.end()));
  }

  // Adds the file, then mounts the folder as an archive or as loose files.
  CVFS& AddAndMount(const std::string& path, const std::vector<uint8_t>& bytes, bool packed) {
    Add(path, bytes);
    if (packed) Pack();
    return Mount(packed);
  }

  void Pack(const SArchiveOptions& options = SArchiveOptions()) {
    std::string error;
    ASSERT_TRUE(PackFolder(m_Temp.GetPath() + "/" + kBase, m_Temp.GetPath() + "/" + kBase, options, error)) << error;
  }

  CVFS& Mount(bool archive) {
    Unmount();
    CVFS::SetArchiveMode(archive);
    CVFS::SetGlobal(new CVFS(kBase));
    return *CVFS::Get();
  }

  void Unmount() {
    delete CVFS::Get();
    CVFS::SetGlobal(nullptr);
  }

  const CTempFolder& GetTemp() const { return m_Temp; }

 private:
  CTempFolder m_Temp;
  CWorkingFolder m_Working;
};

// Bytes that differ from block to block and from seed to seed.
inline std::string PatternBytes(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 251 + seed) & 0xFF);
  return bytes;
}

// Everything an open file of the file system holds, read in one go.
inline std::string ReadAll(CVFS& vfs, SVFSFile* file) {
  std::string bytes(vfs.GetSize(file), '\0');
  vfs.Seek(file, 0);
  bytes.resize(vfs.Read(file, bytes.data(), static_cast<uint32_t>(bytes.size()), false));
  return bytes;
}
