// particletextures <folder>: writes the particle effects' textures below the folder.
#include <cstdio>
#include <filesystem>

#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/DemoParticleTextures.h"

namespace {

int WriteParticleTextures(int argc, char** argv) {
  if (argc != 1) return 2;
  for (const SArchiveFile& file : MakeDemoParticleTextures()) {
    const std::filesystem::path path = std::filesystem::path(argv[0]) / file.m_szPath;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (!SaveBytes(path.c_str(), file.m_aData)) {
      fprintf(stderr, "particletextures: can't write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

const Command kParticleTextures("particletextures", "<folder>", WriteParticleTextures, Command::kDemoStep);

}  // namespace
