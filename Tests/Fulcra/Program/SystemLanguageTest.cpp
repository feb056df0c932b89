/*
 * Sets LANG to each locale in turn, checks the language index that GetSystemLanguage gives, then
 * restores LANG, or removes it if it was unset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Fulcra/Program/SystemLanguage.h"

TEST(SystemLanguage, MapsTheLocaleToThePhraseLanguage) {
  const char* saved = getenv("LANG");
  // The value is copied before the loop because setenv may overwrite the storage that getenv
  // returned.
  const std::string lang = saved ? saved : "";
  struct LanguageCase {
    const char* lang;
    int index;
  };
  const LanguageCase kCases[] = {{"de_DE.UTF-8", 2}, {"es_ES", 5}, {"fr_FR", 3}, {"it_IT", 7}, {"nl_NL", 8},
                                 {"ru_RU", 9},       {"en_GB", 1}, {"pl_PL", 1}, {"ca_ES", 1}, {"ja_JP", 1}};
  for (const LanguageCase& c : kCases) {
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(GetSystemLanguage(), c.index) << c.lang;
  }
  if (saved)
    setenv("LANG", lang.c_str(), 1);
  else
    unsetenv("LANG");
}
