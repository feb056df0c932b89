#include "Framework/Resources/ksLanguages.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Kestrom::kLanguages;
using Kestrom::LanguageAt;

// The worded pictures each engine language index shows; an index out of range shows English's.
TEST(Languages, EachIndexShowsThePicturesOfItsLanguage) {
  const struct {
    int index;
    const char* code;
    const char* pictures;
  } kCases[] = {
      {0, "en", "EN"},  {1, "uk", "EN"},  {2, "de", "DE"},  {3, "fr", "FR"}, {4, "ca", "FR"},
      {5, "es", "ES"},  {6, "la", "ES"},  {7, "it", "IT"},  {8, "nl", "NL"}, {9, "ru", "RU"},
      {10, "jp", "EN"}, {11, "en", "EN"}, {-1, "en", "EN"},
  };
  for (const auto& c : kCases) {
    const Kestrom::SLanguage& language = LanguageAt(c.index);
    EXPECT_STREQ(language.m_szCode, c.code) << c.index;
    ASSERT_GE(language.m_nPictures, 0) << c.index;
    ASSERT_LT(language.m_nPictures, Kestrom::kPictureLanguageCount) << c.index;
    EXPECT_STREQ(Kestrom::kPictureCodes[language.m_nPictures], c.pictures) << c.index;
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

}  // namespace
