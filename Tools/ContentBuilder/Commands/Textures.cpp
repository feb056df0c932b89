// textures <folder>: writes the demo content's textures below the folder.
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoTextures.h"

namespace {

int WriteTextures(int argc, char** argv) { return WriteDemoFiles("textures", argc, argv, MakeDemoTextures); }

const Command kTextures("textures", "<folder>", WriteTextures, Command::kDemoStep);

}  // namespace
