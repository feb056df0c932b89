#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Loose content in a temporary folder, mounted as the engine's file system for the time of a
// benchmark run (unless the program mounts it itself) and removed after it.
class CBenchContent {
 public:
  // The folder is "/tmp/pannato-<name>-XXXXXX"; its "Content" folder is mounted when asked.
  explicit CBenchContent(const char* name, bool mount = true);
  ~CBenchContent();
  CBenchContent(const CBenchContent&) = delete;
  CBenchContent& operator=(const CBenchContent&) = delete;

  // The content folder on disk.
  std::string GetRoot() const { return (m_Folder / "Content").string(); }
  // Where a file below the content folder goes on disk.
  std::filesystem::path GetPath(const std::string& path) const { return m_Folder / "Content" / path; }
  // A folder beside the content folder, made on the first call.
  std::filesystem::path GetSideFolder(const char* name) const;
  // Writes a file below the content folder, making its folders; says so when it can't.
  void Write(const std::string& path, const std::vector<uint8_t>& bytes) const;

 private:
  std::filesystem::path m_Folder;
  bool m_bMounted;
};

// APPDATA in a folder of the content's for the scope: the program starts on a fresh save.
class CFreshSave {
 public:
  explicit CFreshSave(const CBenchContent& content) : m_bKept(getenv("APPDATA") != nullptr) {
    if (m_bKept) m_szKept = getenv("APPDATA");
    setenv("APPDATA", content.GetSideFolder("AppData").c_str(), 1);
  }
  ~CFreshSave() {
    if (m_bKept) {
      setenv("APPDATA", m_szKept.c_str(), 1);
    } else {
      unsetenv("APPDATA");
    }
  }
  CFreshSave(const CFreshSave&) = delete;
  CFreshSave& operator=(const CFreshSave&) = delete;

 private:
  bool m_bKept;
  std::string m_szKept;
};
