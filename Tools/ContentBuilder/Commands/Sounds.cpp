// sounds <folder>: writes the demo content's effect samples and music tracks below the folder.
#include <cstdio>
#include <string>

#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoSounds.h"

namespace {

int WriteSounds(int argc, char** argv) {
  if (argc != 1) return 2;
  std::string error;
  if (WriteFolder(argv[0], MakeDemoSounds(), error)) return 0;
  fprintf(stderr, "sounds: %s\n", error.c_str());
  return 1;
}

const Command kSounds("sounds", "<folder>", WriteSounds, Command::kDemoStep);

}  // namespace
