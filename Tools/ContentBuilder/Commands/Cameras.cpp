// cameras <folder>: writes the demo content's camera flights below the folder.
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoSplines.h"

namespace {

int WriteCameras(int argc, char** argv) { return WriteDemoFiles("cameras", argc, argv, MakeDemoCameras); }

const Command kCameras("cameras", "<folder>", WriteCameras, Command::kDemoStep);

}  // namespace
