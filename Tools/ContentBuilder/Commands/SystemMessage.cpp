// systemmessage <folder>: writes the save message box's textures below the folder.
#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/DemoSystemMessage.h"

namespace {

int WriteSystemMessage(int argc, char** argv) {
  return WriteDemoFiles("systemmessage", argc, argv, MakeDemoSystemMessage);
}

const Command kSystemMessage("systemmessage", "<folder>", WriteSystemMessage, Command::kDemoStep);

}  // namespace
