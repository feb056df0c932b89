#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "Fulcra/Core/CVFS.h"

// Puts the fuzz input into a loose content folder as the file name (a path below it), for a reader that opens
// its file through the virtual file system. The folder is made and mounted on the first
// input and used again by the next run (libFuzzer leaves without cleaning up); the working
// directory stays where libFuzzer finds its corpus.
inline void WriteLooseInput(const char* folderName, const char* name, const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = [folderName] {
    const std::filesystem::path made = std::filesystem::temp_directory_path() / folderName;
    std::filesystem::create_directories(made);
    CVFS::SetArchiveMode(false);
    CVFS::SetGlobal(new CVFS(std::filesystem::relative(made).c_str()));
    return made;
  }();
  std::filesystem::create_directories((folder / name).parent_path());
  std::ofstream(folder / name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
