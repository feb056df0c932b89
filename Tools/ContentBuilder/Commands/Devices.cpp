// devices <folder>: writes the pictures of the later kitchens' cooking devices.
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoDevices.h"

namespace {

int WriteDevices(int argc, char** argv) { return WriteDemoFiles("devices", argc, argv, MakeDemoDevices); }

const Command kDevices("devices", "<folder>", WriteDevices, Command::kDemoStep);

}  // namespace
