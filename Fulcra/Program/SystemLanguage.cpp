/*
 * Finds the platform's language code in kSystemLanguageCodes and returns its position as the
 * language index, or the default index when no entry matches.
 */
#include "Fulcra/Program/SystemLanguage.h"

#include <cstring>

#include "Platform/System/Language.h"

int GetSystemLanguage() {
  char code[8];
  Platform::GetSystemLanguageCode(code, sizeof(code));
  for (int index = 0; index < int(std::size(kSystemLanguageCodes)); ++index) {
    const char* selecting = kSystemLanguageCodes[index];
    if (selecting && strcmp(code, selecting) == 0) return index;
  }
  return kSystemLanguageDefault;
}
