// menu <folder>: writes the menu's and the loading screen's pictures below the folder.
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoMenu.h"

namespace {

int WriteMenu(int argc, char** argv) { return WriteDemoFiles("menu", argc, argv, MakeDemoMenu); }

const Command kMenu("menu", "<folder>", WriteMenu, Command::kDemoStep);

}  // namespace
