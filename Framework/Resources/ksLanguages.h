#pragma once

namespace Kestrom {

// How a phrase that counts something picks its number form: the singular for exactly one
// (English and most), for zero and one (French), or the Russian three forms.
enum class EPluralRule { kOne, kUpToOne, kRussian };

// The languages that worded pictures (the loading word, the opening sign, the logos) come
// in, in this order; a language without pictures of its own shows the English ones.
inline constexpr int kPictureLanguageCount = 7;
inline constexpr const char* kPictureCodes[kPictureLanguageCount] = {"EN", "DE", "FR", "ES", "IT", "NL", "RU"};

// What the program knows of one language the engine can be set to.
struct SLanguage {
  const char* m_szCode;      // the dictionary's element of the language's text: "en", "uk"...
  const char* m_szFallback;  // the element read where a phrase has none of its own; null for none
  const char* m_szRegion;    // the logos' most particular suffix: "US", "UK", "CA"...
  int m_nPictures;           // the language of its worded pictures, an index of kPictureCodes
  EPluralRule m_ePlural;
};

// By the engine's language index (g_nLanguageIndex).
inline constexpr int kLanguageCount = 11;
extern const SLanguage kLanguages[kLanguageCount];

// The language of an engine language index; English for an index out of range.
const SLanguage& LanguageAt(int index);
// The language whose dictionary code that is; null for none (and for null).
const SLanguage* FindLanguage(const char* code);

}  // namespace Kestrom
