// sounds <folder>: writes the demo content's effect samples and music tracks below the
// folder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/DemoSounds.h"

namespace {

int WriteSounds(int argc, char** argv) {
  if (argc != 1) return 2;
  for (const SArchiveFile& file : MakeDemoSounds()) {
    const std::filesystem::path path = std::filesystem::path(argv[0]) / file.m_szPath;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (!SaveBytes(path.c_str(), file.m_aData)) {
      fprintf(stderr, "sounds: can't write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

const Command kSounds("sounds", "<folder>", WriteSounds, Command::kDemoStep);

}  // namespace
