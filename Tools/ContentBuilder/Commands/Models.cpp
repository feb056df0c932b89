// models <folder>: writes the demo content's models and animation below the folder.
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoModels.h"

namespace {

int WriteModels(int argc, char** argv) { return WriteDemoFiles("models", argc, argv, MakeDemoModels); }

const Command kModels("models", "<folder>", WriteModels, Command::kDemoStep);

}  // namespace
