// hud <folder>: writes the head-up display's and the speech bubbles' pictures and the
// opening sign below the folder.
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoHud.h"

namespace {

int WriteHud(int argc, char** argv) { return WriteDemoFiles("hud", argc, argv, MakeDemoHud); }

const Command kHud("hud", "<folder>", WriteHud, Command::kDemoStep);

}  // namespace
