// menuscreens <folder>: writes the pictures of the menu's other screens and the comics' frames.
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoMenuScreens.h"

namespace {

int WriteMenuScreens(int argc, char** argv) { return WriteDemoFiles("menuscreens", argc, argv, MakeDemoMenuScreens); }

const Command kMenuScreens("menuscreens", "<folder>", WriteMenuScreens, Command::kDemoStep);

}  // namespace
