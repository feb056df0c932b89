// particletextures <folder>: writes the particle effects' textures below the folder.
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoParticleTextures.h"

namespace {

int WriteParticleTextures(int argc, char** argv) {
  return WriteDemoFiles("particletextures", argc, argv, MakeDemoParticleTextures);
}

const Command kParticleTextures("particletextures", "<folder>", WriteParticleTextures, Command::kDemoStep);

}  // namespace
