#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Loose content in a temporary folder, mounted as the engine's file system for the time of a
// benchmark run and removed after it.
class CBenchContent {
 public:
  // The folder is "/tmp/pannato-<name>-XXXXXX"; its "Content" folder is mounted.
  explicit CBenchContent(const char* name);
  ~CBenchContent();
  CBenchContent(const CBenchContent&) = delete;
  CBenchContent& operator=(const CBenchContent&) = delete;

  // Where a file below the content folder goes on disk.
  std::filesystem::path GetPath(const std::string& path) const { return m_Folder / "Content" / path; }
  // Writes a file below the content folder, making its folders; says so when it can't.
  void Write(const std::string& path, const std::vector<uint8_t>& bytes) const;

 private:
  std::filesystem::path m_Folder;
};
