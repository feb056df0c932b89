#pragma once

#include <filesystem>
#include <functional>

#include "Framework/App/ksSystemRoutines.h"
#include "Fulcra/Core/CVFS.h"
#include "Support/RenderEngine.h"
#include "Support/TempFolder.h"

// The demo content the build lays beside the programs, seen from a test program's folder,
// as loose files and as the archive.
inline const Kestrom::SContentRoots kBuiltLooseRoots = {"../Content", "../Content", Kestrom::SContentRoots::kModeGiven};
inline const Kestrom::SContentRoots kBuiltPackedRoots = {
    "../Content", "../Content", Kestrom::SContentRoots::kModeGiven | Kestrom::SContentRoots::kArchive};

// Runs the body in a started engine over the built content's file system; the working
// directory and the archive mode come back afterwards.
inline void OverBuiltContent(const Kestrom::SContentRoots& roots, const std::function<void()>& body) {
  CWorkingFolder restore(std::filesystem::current_path().string());
  RunRenderEngine([&] {
    Kestrom::SetWorkingDirectoryToProgram();
    Kestrom::SetUpFileSystem(roots);
    body();
    delete CVFS::Get();
    CVFS::SetGlobal(nullptr);
    CVFS::SetArchiveMode(true);
  });
}
