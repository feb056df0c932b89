/*
 * Checks GetSystemLanguageCode's two-letter code: LANG's language part before '_', '.' or '@';
 * LANGUAGE's first entry in the cases where LANG gives none; and "en" for C, POSIX, C.UTF-8 or an
 * empty LANG.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Platform/System/Language.h"

namespace {

std::string LanguageWith(const char* lang, const char* language) {
  setenv("LANG", lang, 1);
  if (language)
    setenv("LANGUAGE", language, 1);
  else
    unsetenv("LANGUAGE");
  // Room for a two-letter code and its terminator, with some to spare.
  char code[8];
  Platform::GetSystemLanguageCode(code, sizeof(code));
  return code;
}

struct LanguageCase {
  const char* lang;
  const char* language;  // SDL's second source
  const char* code;
};

}  // namespace

TEST(Language, ComesFromTheLocale) {
  // LANG is copied because a later setenv may invalidate getenv's pointer; it is restored, or
  // unset if it was absent, after the cases.
  const char* savedLang = getenv("LANG");
  const std::string lang = savedLang ? savedLang : "";
  const LanguageCase kCases[] = {
      {"de_DE.UTF-8", nullptr, "de"}, {"fr_CA", nullptr, "fr"}, {"ru_RU.KOI8-R@x", nullptr, "ru"},
      {"nl", nullptr, "nl"},          {"C", "it_IT", "it"},     {"POSIX", nullptr, "en"},
      {"C.UTF-8", nullptr, "en"},     {"", nullptr, "en"},      {"x", "es:en", "es"},
  };
  for (const LanguageCase& c : kCases) EXPECT_EQ(LanguageWith(c.lang, c.language), c.code) << c.lang;
  if (savedLang)
    setenv("LANG", lang.c_str(), 1);
  else
    unsetenv("LANG");
  unsetenv("LANGUAGE");
}
