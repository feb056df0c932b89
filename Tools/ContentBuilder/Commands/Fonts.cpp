// fonts <folder>: writes the demo content's fonts and their pages below the folder.
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoFonts.h"

namespace {

int WriteFonts(int argc, char** argv) { return WriteDemoFiles("fonts", argc, argv, MakeDemoFonts); }

const Command kFonts("fonts", "<folder>", WriteFonts, Command::kDemoStep);

}  // namespace
