/*
 * Prepares the program's environment: the working directory, the global file system over archive
 * or loose content, and save folder names cleaned of characters that file names cannot hold.
 */
#include "Framework/App/ksSystemRoutines.h"

#include <filesystem>
#include <string>

#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Program/Engine.h"

namespace Kestrom {

void SetWorkingDirectoryToProgram() {
  const std::string folder = GetProgramFolder();
  // An empty folder name leaves the working directory as it was.
  if (!folder.empty()) SetWorkingFolder(folder.c_str());
}

void SetUpFileSystem(const SContentRoots& roots) {
  // Flags 3 (kModeGiven | kArchive) choose the archive and 1 chooses loose files; 2 alone keeps
  // the current mode.
  if (roots.m_nFlags & SContentRoots::kModeGiven) CVFS::SetArchiveMode((roots.m_nFlags & SContentRoots::kArchive) != 0);
  const bool archive = CVFS::IsArchiveMode();
  CVFS* vfs = new CVFS(archive ? roots.m_szArchiveBase : roots.m_szLooseRoot);
  // The file system takes a loose root below the working directory unless told otherwise.
  if (!archive && std::filesystem::path(roots.m_szLooseRoot).is_absolute()) vfs->SetBigfilePathDx(roots.m_szLooseRoot);
  CVFS::SetGlobal(vfs);
  if (SVFSFile* probe = vfs->Open("System/Configs/SystemDictionary.xml", EContentKind::Document)) vfs->Close(probe);
}

CStr MakeSaveFileName(const char* text) {
  CStr name(text);
  for (const char unwanted : {':', '*', '?', '|', '<', '>'}) {
    // Each deletion moves later characters down, so the search restarts each time. For example,
    // "A:B?" becomes "AB".
    for (int32_t at = name.Find(unwanted); at >= 0; at = name.Find(unwanted)) name.DeleteAt(static_cast<uint32_t>(at));
  }
  return name;
}

}  // namespace Kestrom
