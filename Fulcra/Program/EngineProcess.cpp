/*
 * Thin wrappers over the platform layer for posting the quit message, reading the executable's
 * folder, setting the working folder, and testing whether a named file opens beside the
 * executable.
 */
#include "Fulcra/Program/Engine.h"
#include "Platform/System/FileSystem.h"
#include "Platform/Window/Window.h"

void EnginePostQuit() { Platform::PostQuitMessage(0); }

std::string GetProgramFolder() { return Platform::GetExecutableDirectory(); }

bool SetWorkingFolder(const char* path) { return Platform::SetWorkingDirectory(path); }

bool IsFileBesideProgram(const char* name) {
  // The file is opened and closed again at once; a file that exists but cannot be opened counts as
  // absent.
  Platform::File* file = Platform::OpenFile((GetProgramFolder() + "/" + name).c_str());
  if (!file) return false;
  Platform::CloseFile(file);
  return true;
}
