// shaders <folder>: writes the demo content's effects into "<folder>/FX" and its materials
// into "<folder>/Materials".
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoMaterials.h"

namespace {

int WriteShaders(int argc, char** argv) { return WriteDemoFiles("shaders", argc, argv, MakeDemoShaders); }

const Command kShaders("shaders", "<folder>", WriteShaders, Command::kDemoStep);

}  // namespace
