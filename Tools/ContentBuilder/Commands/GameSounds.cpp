// gamesounds <folder>: writes the game's effect sounds below the folder.
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoGameSounds.h"

namespace {

int WriteGameSounds(int argc, char** argv) { return WriteDemoFiles("gamesounds", argc, argv, MakeDemoGameSounds); }

const Command kGameSounds("gamesounds", "<folder>", WriteGameSounds, Command::kDemoStep);

}  // namespace
