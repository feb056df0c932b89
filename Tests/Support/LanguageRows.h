#pragma once

#include <cstring>

#include "Framework/Resources/ksLanguages.h"

// The engine's index of the language of that dictionary code ("de") in the framework's rows;
// the count of the rows for a code of none.
inline int LanguageIndexOf(const char* code) {
  int index = 0;
  while (index < Kestrom::kLanguageCount && std::strcmp(Kestrom::kLanguages[index].m_szCode, code) != 0) ++index;
  return index;
}
