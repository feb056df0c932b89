#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Fulcra/Core/CPkfTable.h"

// Packs files into the engine's archive: a table (".PK2") with the extension list and
// the path trie, and the data as one ".PKF" file (the first version) or as numbered
// parts ".P00", ".P01", ... (later versions).
struct SArchiveOptions {
  uint16_t m_nVersion = CPkfTable::kFirstVersion;
  // Versions after the parts version only: 0 or more starts part P00 with "PKF " and it.
  int32_t m_nPartFileVersion = -1;
  // Bytes of data one part may hold; parts of later versions start at the next 1 GiB of
  // the archive's offset space whatever they hold.
  uint64_t m_nPartLimit = 1ull << CPkfTable::kPartShift;
};

struct SArchiveFile {
  std::string m_szPath;  // relative, '/' or '\' between folders
  std::vector<uint8_t> m_aData;
};

struct SArchiveImage {
  std::vector<uint8_t> m_aTable;
  std::vector<std::vector<uint8_t>> m_aParts;
};

// False with a message when the files can't be packed in the chosen version (no
// extension, two paths that differ only in case, more data than the version holds).
bool BuildArchive(const std::vector<SArchiveFile>& files, const SArchiveOptions& options, SArchiveImage& image,
                  std::string& error);
bool WriteArchive(const SArchiveImage& image, uint16_t version, const std::string& baseName, std::string& error);
// Every file below folder, by its path relative to the folder, in path order.
bool ReadFolder(const std::string& folder, std::vector<SArchiveFile>& files, std::string& error);
// Writes each file below folder by its relative path, making the folders on the way.
bool WriteFolder(const std::string& folder, const std::vector<SArchiveFile>& files, std::string& error);
bool PackFolder(const std::string& folder, const std::string& baseName, const SArchiveOptions& options,
                std::string& error);
