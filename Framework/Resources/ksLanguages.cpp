#include "Framework/Resources/ksLanguages.h"

#include <cstring>

namespace Kestrom {

namespace {

enum EPicture { kEnglish, kGerman, kFrench, kSpanish, kItalian, kDutch, kRussian };

}  // namespace

// Canada's French reads the French text where it has none of its own, Latin America's
// Spanish the Spanish; British and American English stand in for each other. Japanese has
// no pictures of its own, nor logos: it shows the English ones.
// clang-format off
const SLanguage kLanguages[kLanguageCount] = {
    // code  fallback  region  pictures  number forms
    {"en",   "uk",     "US",   kEnglish, EPluralRule::kOne},
    {"uk",   "en",     "UK",   kEnglish, EPluralRule::kOne},
    {"de",   nullptr,  "DE",   kGerman,  EPluralRule::kOne},
    {"fr",   nullptr,  "FR",   kFrench,  EPluralRule::kUpToOne},
    {"ca",   "fr",     "CA",   kFrench,  EPluralRule::kUpToOne},
    {"es",   nullptr,  "ES",   kSpanish, EPluralRule::kOne},
    {"la",   "es",     "LA",   kSpanish, EPluralRule::kOne},
    {"it",   nullptr,  "IT",   kItalian, EPluralRule::kOne},
    {"nl",   nullptr,  "NL",   kDutch,   EPluralRule::kOne},
    {"ru",   nullptr,  "RU",   kRussian, EPluralRule::kRussian},
    {"jp",   nullptr,  "US",   kEnglish, EPluralRule::kOne},
};
// clang-format on

const SLanguage& LanguageAt(int index) {
  return index >= 0 && index < kLanguageCount ? kLanguages[index] : kLanguages[0];
}

const SLanguage* FindLanguage(const char* code) {
  if (!code) return nullptr;
  for (const SLanguage& language : kLanguages) {
    if (std::strcmp(language.m_szCode, code) == 0) return &language;
  }
  return nullptr;
}

}  // namespace Kestrom
