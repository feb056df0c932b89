// textures <folder>: writes the demo content's textures below the folder.
#include <cstdio>
#include <string>

#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoTextures.h"

namespace {

int WriteTextures(int argc, char** argv) {
  if (argc != 1) return 2;
  std::string error;
  if (WriteFolder(argv[0], MakeDemoTextures(), error)) return 0;
  fprintf(stderr, "textures: %s\n", error.c_str());
  return 1;
}

const Command kTextures("textures", "<folder>", WriteTextures, Command::kDemoStep);

}  // namespace
