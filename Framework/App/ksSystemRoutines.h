#pragma once

#include <cstdint>

#include "Fulcra/Core/CStr.h"

namespace Kestrom {

// Where the program's content lies, as the game gives it to the application.
struct SContentRoots {
  // Flag bits: with kModeGiven, kArchive chooses the archive over loose files; without it
  // the file system keeps the mode it has.
  static constexpr uint32_t kModeGiven = 1u;
  static constexpr uint32_t kArchive = 2u;

  const char* m_szLooseRoot;    // the folder of loose files, absolute or below the working directory
  const char* m_szArchiveBase;  // the archive's path without its extension, absolute or relative
  uint32_t m_nFlags;
};

// Makes the running program's folder the working directory, so that content roots are
// taken from there whatever folder the program was started in.
void SetWorkingDirectoryToProgram();

// Creates the global file system over the roots' archive or loose folder, and opens and
// closes the system dictionary once (an archive reads its table on the first open).
void SetUpFileSystem(const SContentRoots& roots);

// The text without the characters ':', '*', '?', '|', '<' and '>', which file names cannot
// hold; a null text is taken as "(null)".
CStr MakeSaveFileName(const char* text);

}  // namespace Kestrom
