// sounds <folder>: writes the demo content's effect samples and music tracks below the folder.
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoSounds.h"

namespace {

int WriteSounds(int argc, char** argv) { return WriteDemoFiles("sounds", argc, argv, MakeDemoSounds); }

const Command kSounds("sounds", "<folder>", WriteSounds, Command::kDemoStep);

}  // namespace
