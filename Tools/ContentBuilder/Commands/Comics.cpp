// comics <folder>: writes the comics' models, animations, cameras, materials and textures.
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoComics.h"

namespace {

int WriteComics(int argc, char** argv) { return WriteDemoFiles("comics", argc, argv, MakeDemoComics); }

const Command kComics("comics", "<folder>", WriteComics, Command::kDemoStep);

}  // namespace
