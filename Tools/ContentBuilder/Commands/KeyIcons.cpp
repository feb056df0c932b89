// keyicons <folder>: writes the pictures of keys that fonts show in text below the folder.
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoKeyIcons.h"

namespace {

int WriteKeyIcons(int argc, char** argv) { return WriteDemoFiles("keyicons", argc, argv, MakeDemoKeyIcons); }

const Command kKeyIcons("keyicons", "<folder>", WriteKeyIcons, Command::kDemoStep);

}  // namespace
