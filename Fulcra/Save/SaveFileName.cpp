/*
 * Reduces a save or folder name to a single file name inside the save folder.
 */
#include "Fulcra/Save/SaveFileName.h"

#include <cstring>

namespace {

bool IsRefused(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || strchr("/\\<>:\"|?*", c) != nullptr;
}

}  // namespace

std::string CleanSaveFileName(const char* name) {
  std::string clean;
  for (const char* c = name; *c != '\0'; ++c) {
    if (!IsRefused(*c)) clean += *c;
  }
  // Searches again after each erase, so "a...b" becomes "a.b" and "...." ends empty.
  for (size_t dots = clean.find(".."); dots != std::string::npos; dots = clean.find("..")) clean.erase(dots, 2);
  return clean.empty() || clean == "." ? "savegame" : clean;
}
