#include <cstring>

#include "Fulcra/Program/Engine.h"
#include "Platform/System/Language.h"

namespace {

struct SLanguageIndex {
  const char* m_szCode;
  int m_nIndex;
};

// Languages without an entry of their own read English.
const SLanguageIndex kLanguages[] = {{"de", 2}, {"es", 5}, {"fr", 3}, {"it", 7}, {"nl", 8}, {"ru", 9}};
const int kEnglish = 1;

}  // namespace

int GetSystemLanguage() {
  char code[8];
  Platform::GetSystemLanguageCode(code, sizeof(code));
  for (const SLanguageIndex& language : kLanguages) {
    if (strcmp(code, language.m_szCode) == 0) return language.m_nIndex;
  }
  return kEnglish;
}
