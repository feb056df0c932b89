#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

#include "Framework/Resources/ksLanguages.h"

namespace Pannato {

// How a profile's name is typed: letter and digit keys giving their own capital character, or
// the Russian layout, whose letters (on the letter keys and six punctuation keys) come as the
// text the key typed.
enum class ENameKeyboard { kLatin, kRussian };

// What the game's screens know of a language, beside the framework's row of the same engine
// language index (Kestrom::kLanguages).
struct SGameLanguage {
  const char* m_szCode;    // the framework row's code, so that a row out of its place can't compile
  const char* m_szTitle;   // the picture code of its main menu title, "root/background/<code>title"
  const char* m_szButton;  // its button on the language selection; null for none
  ENameKeyboard m_eKeyboard;
};

// A row without a button is played only when the user's language selects it
// (kSystemLanguageCodes, British English for any language without a row): no user's language
// selects Canada's French or Latin America's Spanish. Canada's shows the English title, as
// Japanese does.
inline constexpr SGameLanguage kGameLanguages[] = {
    // clang-format off
    // code  title  button   name keyboard
    {"en",   "EN",  "EN",    ENameKeyboard::kLatin},
    {"uk",   "EN",  nullptr, ENameKeyboard::kLatin},
    {"de",   "DE",  "DE",    ENameKeyboard::kLatin},
    {"fr",   "FR",  "FR",    ENameKeyboard::kLatin},
    {"ca",   "EN",  nullptr, ENameKeyboard::kLatin},
    {"es",   "ES",  "ES",    ENameKeyboard::kLatin},
    {"la",   "ES",  nullptr, ENameKeyboard::kLatin},
    {"it",   "IT",  "IT",    ENameKeyboard::kLatin},
    {"nl",   "NL",  "NL",    ENameKeyboard::kLatin},
    {"ru",   "RU",  "RU",    ENameKeyboard::kRussian},
    {"jp",   "EN",  nullptr, ENameKeyboard::kLatin},
    // clang-format on
};

constexpr bool FollowsTheFrameworkRows() {
  for (int32_t index = 0; index < Kestrom::kLanguageCount; ++index) {
    const SGameLanguage& language = kGameLanguages[index];
    if (std::string_view(language.m_szCode) != Kestrom::kLanguages[index].m_szCode) return false;
    if (!Kestrom::IsPictureCode(language.m_szTitle)) return false;
  }
  return true;
}
static_assert(std::size(kGameLanguages) == Kestrom::kLanguageCount, "one row for each of Kestrom::kLanguages");
static_assert(FollowsTheFrameworkRows(), "the rows in the order of Kestrom::kLanguages, each title a picture code");

// The row of an engine language index; English's for an index out of range.
inline const SGameLanguage& GameLanguageAt(int32_t index) {
  return index >= 0 && index < Kestrom::kLanguageCount ? kGameLanguages[index] : kGameLanguages[0];
}

}  // namespace Pannato
