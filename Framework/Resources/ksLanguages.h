#pragma once

#include <iterator>
#include <string>
#include <string_view>

namespace Kestrom {

// How a phrase that counts something picks its number form: the singular for exactly one
// (English and most), for zero and one (French), or the Russian three forms.
enum class EPluralRule { kOne, kUpToOne, kRussian };

// The languages that worded pictures (the loading word, the opening sign, the menu's title,
// the logos) come in, by the code their files carry; a language without pictures of its own
// shows the English ones.
inline constexpr const char* kPictureCodes[] = {"EN", "DE", "FR", "ES", "IT", "NL", "RU"};
inline constexpr int kPictureLanguageCount = int(std::size(kPictureCodes));

constexpr bool IsPictureCode(std::string_view code) {
  for (std::string_view known : kPictureCodes) {
    if (known == code) return true;
  }
  return false;
}

// A picture code as a file's name spells it: in small letters ("de.mpt") or with a capital
// first only ("OpeningSignTex_OpenDe").
enum class ESpelling { kSmall, kCapitalFirst };
inline std::string SpellPictureCode(const char* code, ESpelling spelling) {
  std::string spelled(code);
  for (size_t i = 0; i < spelled.size(); ++i) {
    if (i > 0 || spelling == ESpelling::kSmall) spelled[i] = char(spelled[i] - 'A' + 'a');
  }
  return spelled;
}

// What the program knows of one language the engine can be set to. The game keeps a row of
// its own for each language beside this table, in the same order; the engine keeps the system
// codes that select a language and its save messages, held to this table by a test.
struct SLanguage {
  const char* m_szCode;      // the dictionary's element of the language's text: "en", "uk"...
  const char* m_szFallback;  // the element read where a phrase has none of its own; null for none
  const char* m_szRegion;    // the logos' most particular suffix: "US", "UK", "CA"...
  const char* m_szPictures;  // the code of its worded pictures, one of kPictureCodes
  EPluralRule m_ePlural;
};

// By the engine's language index (g_nLanguageIndex). Canada's French reads the French text
// where it has none of its own, Latin America's Spanish the Spanish; British and American
// English stand in for each other. Japanese has no pictures of its own, nor logos: it shows
// the English ones.
inline constexpr SLanguage kLanguages[] = {
    // clang-format off
    // code  fallback  region  pictures  number forms
    {"en",   "uk",     "US",   "EN",     EPluralRule::kOne},
    {"uk",   "en",     "UK",   "EN",     EPluralRule::kOne},
    {"de",   nullptr,  "DE",   "DE",     EPluralRule::kOne},
    {"fr",   nullptr,  "FR",   "FR",     EPluralRule::kUpToOne},
    {"ca",   "fr",     "CA",   "FR",     EPluralRule::kUpToOne},
    {"es",   nullptr,  "ES",   "ES",     EPluralRule::kOne},
    {"la",   "es",     "LA",   "ES",     EPluralRule::kOne},
    {"it",   nullptr,  "IT",   "IT",     EPluralRule::kOne},
    {"nl",   nullptr,  "NL",   "NL",     EPluralRule::kOne},
    {"ru",   nullptr,  "RU",   "RU",     EPluralRule::kRussian},
    {"jp",   nullptr,  "US",   "EN",     EPluralRule::kOne},
    // clang-format on
};
inline constexpr int kLanguageCount = int(std::size(kLanguages));

constexpr bool EveryLanguageHasPictures() {
  for (const SLanguage& language : kLanguages) {
    if (!IsPictureCode(language.m_szPictures)) return false;
  }
  return true;
}
static_assert(EveryLanguageHasPictures(), "a language's pictures are in a language of kPictureCodes");

// The language of an engine language index; English for an index out of range.
const SLanguage& LanguageAt(int index);
// The language whose dictionary code that is; null for none (and for null).
const SLanguage* FindLanguage(const char* code);

}  // namespace Kestrom
