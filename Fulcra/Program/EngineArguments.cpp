/*
 * Copies the platform's arguments in order, each with its terminator, back to back into one fixed
 * text area, and records a pointer to each copy in the argument table.
 */
#include "Fulcra/Program/EngineArguments.h"

#include <cstring>

#include "Platform/System/CommandLine.h"

namespace {

const size_t kAreaSize = 4096;
char g_szArgumentArea[kAreaSize];

}  // namespace

int g_nArgumentCount = 0;
// Every argument takes at least its terminator.
const char* g_apArguments[kAreaSize];

void CopyArguments() {
  g_nArgumentCount = 0;
  size_t used = 0;
  const int count = Platform::GetArgumentCount();
  for (int i = 0; i < count; ++i) {
    const char* argument = Platform::GetArgument(i);
    const size_t size = strlen(argument) + 1;
    // The first argument that does not fit ends the copy, so every argument after it is dropped as
    // well.
    if (size > kAreaSize - used) break;
    memcpy(g_szArgumentArea + used, argument, size);
    g_apArguments[g_nArgumentCount++] = g_szArgumentArea + used;
    used += size;
  }
}
