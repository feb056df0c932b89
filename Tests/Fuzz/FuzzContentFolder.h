#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Fulcra/Core/CVFS.h"

// A temporary folder of loose content behind the global file system, made at the first
// use and removed when the fuzz target ends.
class CFuzzContentFolder {
 public:
  static CFuzzContentFolder& Get() {
    static CFuzzContentFolder folder;
    return folder;
  }

  // The file at a path below the folder ('/' between folders) holds these bytes.
  void Write(const std::string& path, const std::string& bytes) const {
    const std::filesystem::path file = m_Root / path;
    std::filesystem::create_directories(file.parent_path());
    FILE* out = fopen(file.c_str(), "wb");
    if (!out) __builtin_trap();
    fwrite(bytes.data(), 1, bytes.size(), out);
    fclose(out);
  }

  void Remove(const std::string& path) const {
    std::error_code ignored;
    std::filesystem::remove(m_Root / path, ignored);
  }

 private:
  CFuzzContentFolder() {
    char pattern[] = "/tmp/pannato-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) __builtin_trap();
    m_Root = pattern;
    CVFS::SetArchiveMode(false);
    CVFS::SetGlobal(new CVFS("Content"));
    CVFS::Get()->SetBigfilePathDx(pattern);
  }
  ~CFuzzContentFolder() {
    delete CVFS::Get();
    CVFS::SetGlobal(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(m_Root, ignored);
  }

  std::filesystem::path m_Root;
};
