/*
 * Makes a temporary folder for a benchmark, can mount its Content folder as the global loose file
 * system, writes files below it, and on destruction unmounts before removing the whole folder.
 */
#include "BenchContent.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>

#include "Fulcra/Core/CVFS.h"

CBenchContent::CBenchContent(const char* name, bool mount) : m_bMounted(mount) {
  std::string pattern = std::string("/tmp/pannato-") + name + "-XXXXXX";
  // mkdtemp rewrites the trailing XXXXXX of the pattern's own buffer, so on success pattern names
  // the new folder; on failure "/tmp" is used.
  m_Folder = mkdtemp(pattern.data()) ? pattern : "/tmp";
  std::filesystem::create_directories(m_Folder / "Content");
  if (!mount) return;
  // Archive mode is turned off only when mounting, and the destructor turns it back on only in
  // that case.
  CVFS::SetArchiveMode(false);
  CVFS::SetGlobal(new CVFS("Content"));
  CVFS::Get()->SetBigfilePathDx((m_Folder / "Content").c_str());
}

CBenchContent::~CBenchContent() {
  if (m_bMounted) {
    // Deletes the global, clears it, then restores archive mode, undoing the constructor's steps
    // in reverse.
    delete CVFS::Get();
    CVFS::SetGlobal(nullptr);
    CVFS::SetArchiveMode(true);
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(m_Folder, ignored);
}

void CBenchContent::Write(const std::string& path, const std::vector<uint8_t>& bytes) const {
  const std::filesystem::path file = GetPath(path);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream state catches both a failed open and a failed write.
  if (!out) fprintf(stderr, "can't write the benchmark's %s\n", path.c_str());
}

std::filesystem::path CBenchContent::GetSideFolder(const char* name) const {
  const std::filesystem::path folder = m_Folder / name;
  std::filesystem::create_directories(folder);
  return folder;
}
