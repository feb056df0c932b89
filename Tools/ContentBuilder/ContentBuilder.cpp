// ContentBuilder: writes the engine's content formats and generates the demo content.
#include <cstdio>
#include <cstring>

#include "Tools/ContentBuilder/Command.h"

namespace {
const Command* g_pCommands = nullptr;
}

Command::Command(const char* commandName, const char* commandUsage, Function commandFunction)
    : name(commandName), usage(commandUsage), function(commandFunction), next(g_pCommands) {
  g_pCommands = this;
}

int main(int argc, char** argv) {
  if (argc >= 2) {
    for (const Command* command = g_pCommands; command; command = command->next) {
      if (strcmp(command->name, argv[1]) == 0) return command->function(argc - 2, argv + 2);
    }
  }
  fprintf(stderr, "usage: ContentBuilder <command> [arguments]\ncommands:\n");
  for (const Command* command = g_pCommands; command; command = command->next) {
    fprintf(stderr, "  %s %s\n", command->name, command->usage);
  }
  return 2;
}
