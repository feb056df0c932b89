/*
 * Rejects empty, rooted and drive names up front, then walks the steps between separators and
 * rejects any step that is exactly "..". So "a/../b" fails but "a/..b" passes.
 */
#include "Fulcra/Render/ContentName.h"

#include <cstring>

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

bool IsContentRelativeName(const char* name) {
  if (name[0] == '\0' || IsSeparator(name[0]) || strchr(name, ':')) return false;
  for (const char* step = name; *step;) {
    const size_t length = strcspn(step, "/\\");
    if (length == 2 && step[0] == '.' && step[1] == '.') return false;
    step += length;
    if (*step) ++step;
  }
  return true;
}
