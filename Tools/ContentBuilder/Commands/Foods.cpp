// foods <folder>: writes the catalogue's food pictures and the foods' and dishes' layouts.
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoFoods.h"

namespace {

int WriteFoods(int argc, char** argv) { return WriteDemoFiles("foods", argc, argv, MakeDemoFoods); }

const Command kFoods("foods", "<folder>", WriteFoods, Command::kDemoStep);

}  // namespace
