// minigame <folder>: writes the mini game's mask and pictures below the folder.
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoMiniGame.h"

namespace {

int WriteMiniGame(int argc, char** argv) { return WriteDemoFiles("minigame", argc, argv, MakeDemoMiniGame); }

const Command kMiniGame("minigame", "<folder>", WriteMiniGame, Command::kDemoStep);

}  // namespace
