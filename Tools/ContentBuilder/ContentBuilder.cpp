// ContentBuilder: writes the engine's content formats and generates the demo content.
#include <cstdio>
#include <cstring>
#include <string>

#include "Tools/ContentBuilder/Command.h"

namespace {
// Head of the list of every Command constructed so far. Each constructor pushes itself on the
// front, so the list runs in reverse of construction order.
const Command* g_pCommands = nullptr;
}

Command::Command(const char* commandName, const char* commandUsage, Function commandFunction, Kind commandKind)
    : name(commandName), usage(commandUsage), function(commandFunction), kind(commandKind), next(g_pCommands) {
  g_pCommands = this;
}

// Shared body of the demo step commands. It takes exactly one argument, the folder, and returns 2
// for wrong usage, 1 for a write failure (printed with the command's name) and 0 on success.
int WriteDemoFiles(const char* name, int argc, char** argv, std::vector<SArchiveFile> (*make)()) {
  if (argc != 1) return 2;
  std::string error;
  if (!WriteFolder(argv[0], make(), error)) {
    fprintf(stderr, "%s: %s\n", name, error.c_str());
    return 1;
  }
  return 0;
}

namespace {

int WriteDemoContent(int argc, char** argv) {
  if (argc != 1) return 2;
  // Runs each demo step in list order on the same folder and returns the first nonzero status.
  // kDemo is not a kDemoStep, so it never calls itself.
  for (const Command* command = g_pCommands; command; command = command->next) {
    if (command->kind != Command::kDemoStep) continue;
    const int status = command->function(argc, argv);
    if (status != 0) {
      fprintf(stderr, "demo: '%s' failed\n", command->name);
      return status;
    }
  }
  return 0;
}

const Command kDemo("demo", "<folder>", WriteDemoContent);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2) {
    for (const Command* command = g_pCommands; command; command = command->next) {
      // Arguments after the command name are passed on, so the command sees its own first argument
      // as argv[0].
      if (strcmp(command->name, argv[1]) == 0) return command->function(argc - 2, argv + 2);
    }
  }
  // A missing or unknown command prints every command's usage and returns 2.
  fprintf(stderr, "usage: ContentBuilder <command> [arguments]\ncommands:\n");
  for (const Command* command = g_pCommands; command; command = command->next) {
    fprintf(stderr, "  %s %s\n", command->name, command->usage);
  }
  return 2;
}
