// kitchen <folder>: writes the pictures of the demo kitchen's layouts below the folder.
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoKitchen.h"

namespace {

int WriteKitchen(int argc, char** argv) { return WriteDemoFiles("kitchen", argc, argv, MakeDemoKitchen); }

const Command kKitchen("kitchen", "<folder>", WriteKitchen, Command::kDemoStep);

}  // namespace
