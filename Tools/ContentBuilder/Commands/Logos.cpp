/*
 * Registers the demo step "logos", writing MakeDemoLogos's files below its single folder argument.
 */
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoLogos.h"

namespace {

int WriteLogos(int argc, char** argv) { return WriteDemoFiles("logos", argc, argv, MakeDemoLogos); }

const Command kLogos("logos", "<folder>", WriteLogos, Command::kDemoStep);

}  // namespace
