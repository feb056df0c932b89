/*
 * Checks names read from content for steps that could leave a content directory.
 */
#include "Fulcra/Core/ContentName.h"

#include <cstring>

bool HasParentStep(const char* path) {
  for (const char* step = path; *step;) {
    const size_t length = strcspn(step, "/\\");
    // Only a step of exactly two dots counts, so "..a" and "..." pass.
    if (length == 2 && step[0] == '.' && step[1] == '.') return true;
    step += length;
    if (*step) ++step;
  }
  return false;
}

bool IsContentRelativeName(const char* name) {
  const bool absolute = name[0] == '/' || name[0] == '\\' || strchr(name, ':');
  return name[0] != '\0' && !absolute && !HasParentStep(name);
}
