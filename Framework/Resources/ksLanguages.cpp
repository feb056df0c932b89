/*
 * Looks up rows of the language table, either by engine index or by dictionary code.
 */
#include "Framework/Resources/ksLanguages.h"

#include <cstring>

namespace Kestrom {

const SLanguage& LanguageAt(int index) {
  // Any index outside 0 to kLanguageCount - 1, such as -1 or 11, gives row 0, "en".
  return index >= 0 && index < kLanguageCount ? kLanguages[index] : kLanguages[0];
}

const SLanguage* FindLanguage(const char* code) {
  if (!code) return nullptr;
  for (const SLanguage& language : kLanguages) {
    // The comparison is exact and case-sensitive, so "EN" or "en-US" find nothing.
    if (std::strcmp(language.m_szCode, code) == 0) return &language;
  }
  return nullptr;
}

}  // namespace Kestrom
