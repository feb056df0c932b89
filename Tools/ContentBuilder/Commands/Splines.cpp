// splines <folder>: writes the demo content's paths below the folder.
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoSplines.h"

namespace {

int WriteSplines(int argc, char** argv) { return WriteDemoFiles("splines", argc, argv, MakeDemoSplines); }

const Command kSplines("splines", "<folder>", WriteSplines, Command::kDemoStep);

}  // namespace
