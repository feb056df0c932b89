/*
 * Checks that CleanSaveFileName drops separators, reserved punctuation and control characters, and
 * keeps inner dots and non-ASCII letters. When nothing usable remains, it falls back to a default
 * name.
 */
#include "Fulcra/Save/SaveFileName.h"

#include <gtest/gtest.h>

TEST(SaveFileName, KeepsNamesInsideTheSaveFolder) {
  struct Case {
    const char* name;
    const char* clean;
  };
  const Case kCases[] = {
      {"Anna", "Anna"},
      {"Pannato: Kitchen?", "Pannato Kitchen"},
      {"../../etc/passwd", "etcpasswd"},
      {"..\\x", "x"},
      {"a/b\\c<d>e\"f|g*h", "abcdefgh"},
      {"tab\there", "tabhere"},
      {"Jo.sav", "Jo.sav"},
      {"", "savegame"},
      {"/", "savegame"},
      {"...", "savegame"},
      {".", "savegame"},
      {"Ана", "Ана"},
  };
  for (const Case& c : kCases) EXPECT_EQ(CleanSaveFileName(c.name), c.clean) << c.name;
}
