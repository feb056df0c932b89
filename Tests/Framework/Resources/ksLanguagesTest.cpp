#include "Framework/Resources/ksLanguages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Fulcra/Program/SystemLanguage.h"
#include "Fulcra/Save/SaveMessages.h"
#include "Support/ScopedEnvironment.h"

namespace {

using Kestrom::kLanguageCount;
using Kestrom::kLanguages;
using Kestrom::LanguageAt;

// The worded pictures each engine language index shows; an index out of range shows English's.
TEST(Languages, EachIndexShowsThePicturesOfItsLanguage) {
  const struct {
    int index;
    const char* code;
    const char* pictures;
  } kCases[] = {
      {0, "en", "EN"},  {1, "uk", "EN"}, {2, "de", "DE"},  {3, "fr", "FR"},
      {4, "ca", "FR"},  {5, "es", "ES"}, {6, "la", "ES"},  {7, "it", "IT"},
      {8, "nl", "NL"},  {9, "ru", "RU"}, {10, "jp", "EN"}, {kLanguageCount, "en", "EN"},
      {-1, "en", "EN"},
  };
  for (const auto& c : kCases) {
    const Kestrom::SLanguage& language = LanguageAt(c.index);
    EXPECT_STREQ(language.m_szCode, c.code) << c.index;
    EXPECT_STREQ(language.m_szPictures, c.pictures) << c.index;
  }
}

// A code finds its own row; every fallback names another row, so that no phrase is looked
// for in a column no file has.
TEST(Languages, CodesFindTheirRowAndFallbacksNameOtherRows) {
  for (const Kestrom::SLanguage& language : kLanguages) {
    EXPECT_EQ(Kestrom::FindLanguage(language.m_szCode), &language) << language.m_szCode;
    if (!language.m_szFallback) continue;
    const Kestrom::SLanguage* fallback = Kestrom::FindLanguage(language.m_szFallback);
    EXPECT_NE(fallback, nullptr) << language.m_szCode;
    EXPECT_NE(fallback, &language) << language.m_szCode;
  }
  EXPECT_EQ(Kestrom::FindLanguage("xx"), nullptr);
  EXPECT_EQ(Kestrom::FindLanguage(""), nullptr);
  EXPECT_EQ(Kestrom::FindLanguage(nullptr), nullptr);
}

TEST(Languages, PictureCodesAreSpelledAsTheFilesAreNamed) {
  EXPECT_EQ(Kestrom::SpellPictureCode("DE", Kestrom::ESpelling::kSmall), "de");
  EXPECT_EQ(Kestrom::SpellPictureCode("DE", Kestrom::ESpelling::kCapitalFirst), "De");
  EXPECT_EQ(Kestrom::SpellPictureCode("", Kestrom::ESpelling::kCapitalFirst), "");
}

// The engine keeps, below this table, which user's language selects each index: an entry for
// every row, each naming the row's own language, and the user's language it names selects
// that row.
TEST(Languages, TheEngineHasASystemCodeEntryForEachLanguage) {
  ASSERT_EQ(std::size(kSystemLanguageCodes), size_t(kLanguageCount));
  for (int index = 0; index < kLanguageCount; ++index) {
    const char* system = kSystemLanguageCodes[index];
    if (!system) continue;
    EXPECT_STREQ(system, kLanguages[index].m_szCode) << index;
    const std::string locale = std::string(system) + ".UTF-8";
    CScopedEnvironment lang("LANG", locale.c_str());
    EXPECT_EQ(GetSystemLanguage(), index) << locale;
  }
}

// The engine's save questions and messages have an entry for every row, in the table's order.
TEST(Languages, TheEngineHasSaveMessagesForEachLanguage) {
  const auto byLanguage = SaveMessagesByLanguage();
  ASSERT_EQ(byLanguage.size(), size_t(kLanguageCount));
  for (int index = 0; index < kLanguageCount; ++index) {
    EXPECT_STREQ(byLanguage[index].m_szLanguage, kLanguages[index].m_szCode) << index;
    EXPECT_EQ(&GetSaveMessages(index), byLanguage[index].m_pMessages) << index;
  }
}

}  // namespace
