/*
 * Keeps copies of main's arguments in module-level strings, so the returned pointers stay valid
 * until the next SetCommandLine. It also builds the text of the arguments that follow the program
 * name.
 */
#include "Platform/System/CommandLine.h"

#include <string>
#include <vector>

namespace Platform {

namespace {

std::vector<std::string> g_arguments;
std::string g_text;

}  // namespace

void SetCommandLine(int argumentCount, const char* const* arguments) {
  g_arguments.clear();
  g_text.clear();
  for (int i = 0; i < argumentCount; ++i) {
    // A null argument is stored as an empty string, so the count still equals argumentCount.
    g_arguments.emplace_back(arguments[i] ? arguments[i] : "");
    // Example: {"game", "-w", "x"} gives "-w x ".
    if (i > 0) g_text += g_arguments.back() + " ";
  }
}

int GetArgumentCount() { return static_cast<int>(g_arguments.size()); }

const char* GetArgument(int index) {
  if (index < 0 || index >= GetArgumentCount()) return nullptr;
  return g_arguments[static_cast<size_t>(index)].c_str();
}

const char* GetCommandLineText() { return g_text.c_str(); }

}  // namespace Platform
