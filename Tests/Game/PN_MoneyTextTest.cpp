// Money and counted things in the words of each language, from the demo's phrase files: one
// money format per language wherever money shows, and the number forms of the counting
// phrases.
#include "Src/Game/PN_MoneyText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Framework/Resources/ksXmlDictionary.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Src/Game/PN_GoalText.h"
#include "Src/Game/PN_PluralText.h"
#include "Support/DemoContent.h"

namespace {

class WordsOfEachLanguage : public testing::Test {
 protected:
  WordsOfEachLanguage() : m_nSavedLanguage(g_nLanguageIndex) { MountDemoContent(m_Folder, false); }
  ~WordsOfEachLanguage() override { g_nLanguageIndex = m_nSavedLanguage; }

  // The game's dictionary as the program reads it in the language of that code.
  static std::unique_ptr<Kestrom::CXmlDictionary> Dictionary(const std::string& code) {
    for (int language = 0; language < Kestrom::kLanguageCount; ++language) {
      if (code != Kestrom::kLanguages[language].m_szCode) continue;
      g_nLanguageIndex = language;
      auto dictionary = std::make_unique<Kestrom::CXmlDictionary>();
      dictionary->Load("App/Configs/GameDictionary.xml");
      return dictionary;
    }
    ADD_FAILURE() << "no language " << code;
    return nullptr;
  }

  CVfsFolder m_Folder;
  int m_nSavedLanguage;
};

struct SMoneyCase {
  const char* language;
  int32_t amount;
  const char* money;  // the amount alone, as the HUD, the statistics and the shop show it
  const char* goal;   // the day's goal
};
const SMoneyCase kMoney[] = {
    {"en", 21, "$21", "Today's goal: $21"},        {"uk", 21, "$21", "Today's goal: $21"},
    {"jp", 21, "$21", "Today's goal: $21"},        {"de", 21, "21 $", "Tagesziel: 21 $"},
    {"fr", 21, "21 $", "Objectif du jour : 21 $"}, {"ca", 21, "21 $", "Objectif du jour : 21 $"},
    {"es", 21, "21 $", "Objetivo de hoy: 21 $"},   {"la", 21, "21 $", "Objetivo de hoy: 21 $"},
    {"it", 21, "21 $", "Obiettivo di oggi: 21 $"}, {"nl", 21, "$ 21", "Doel van vandaag: $ 21"},
    {"ru", 21, "21 $", "Цель на сегодня: 21 $"},   {"en", -5, "$-5", "Today's goal: $-5"},
    {"ru", 0, "0 $", "Цель на сегодня: 0 $"},
};

TEST_F(WordsOfEachLanguage, MoneyReadsInTheFormatOfTheLanguage) {
  for (const SMoneyCase& c : kMoney) {
    std::unique_ptr<Kestrom::CXmlDictionary> dictionary = Dictionary(c.language);
    ASSERT_TRUE(dictionary);
    const char* format = Pannato::MoneyFormat(dictionary.get());
    char text[64];
    EXPECT_STREQ(Pannato::FormatMoney(SCharBuf(text), format, c.amount), c.money) << c.language;
    Pannato::FormatGoalText(SCharBuf(text), dictionary->GetPhrase("GOAL_FOR_TODAY"), format, float(c.amount));
    EXPECT_STREQ(text, c.goal) << c.language;
  }
}

struct SMoneyPhraseCase {
  const char* phrase;
  const char* format;
  const char* text;
  bool formatted;
};
// The money stands where the phrase's one int conversion does; a phrase of any other
// conversions shows as it stands; a money format of any but one int reads as "$%d".
const SMoneyPhraseCase kMoneyPhrases[] = {
    {"Goal %d", "%d $", "Goal 13 $", true}, {"100%% of %d", "$%d", "100% of $13", true}, {"%-5i!", "$%d", "$13!", true},
    {"Goal %d", "%s", "Goal $13", true},    {"Goal %d", "%d %d", "Goal $13", true},      {"%s", "$%d", "%s", false},
    {"%d %d", "$%d", "%d %d", false},       {"no money", "$%d", "no money", false},
};

TEST(MoneyText, MoneyStandsWhereThePhrasesConversionDoes) {
  for (const SMoneyPhraseCase& c : kMoneyPhrases) {
    char text[64] = "old";
    EXPECT_EQ(Pannato::FormatMoneyPhrase(SCharBuf(text), c.phrase, c.format, 13), c.formatted) << c.phrase;
    EXPECT_STREQ(text, c.text) << c.phrase << " with " << c.format;
  }
  EXPECT_STREQ(Pannato::MoneyFormat(nullptr), "$%d");
  char cut[8];
  EXPECT_STREQ(Pannato::FormatMoney(SCharBuf(cut), "%d $", -2147483647 - 1), "-214748");
}

struct SPluralCase {
  const char* language;
  int32_t count;
  int32_t form;
};
const SPluralCase kPlurals[] = {
    {"en", 1, 0},  {"en", 0, 1},  {"en", 2, 1},          {"en", -1, 0}, {"jp", 1, 0},  {"uk", 5, 1},   {"de", 1, 0},
    {"de", 21, 1}, {"nl", 1, 0},  {"es", 1, 0},          {"la", 2, 1},  {"it", 0, 1},  {"fr", 0, 0},   {"fr", 1, 0},
    {"fr", 2, 1},  {"ca", 1, 0},  {"ru", 1, 0},          {"ru", 2, 1},  {"ru", 4, 1},  {"ru", 5, 2},   {"ru", 11, 2},
    {"ru", 12, 2}, {"ru", 14, 2}, {"ru", 21, 0},         {"ru", 22, 1}, {"ru", 25, 2}, {"ru", 101, 0}, {"ru", 111, 2},
    {"ru", 0, 2},  {"ru", -2, 1}, {"ru", 2147483647, 2}, {"ca", 0, 0},  {"xx", 0, 1},
};

TEST(PluralText, EachLanguageCountsInItsNumberForms) {
  for (const SPluralCase& c : kPlurals) {
    EXPECT_EQ(Pannato::PluralForm(c.language, c.count), c.form) << c.language << " " << c.count;
  }
}

struct SCountCase {
  const char* language;
  int32_t count;
  const char* text;
};
const SCountCase kCounts[] = {
    {"en", 1, "+1 second of patience"}, {"en", 5, "+5 seconds of patience"}, {"de", 1, "+1 Sekunde Geduld"},
    {"de", 2, "+2 Sekunden Geduld"},    {"fr", 0, "+0 seconde de patience"}, {"ru", 1, "+1 секунда терпения"},
    {"ru", 2, "+2 секунды терпения"},   {"ru", 5, "+5 секунд терпения"},     {"ru", 21, "+21 секунда терпения"},
    {"ru", 12, "+12 секунд терпения"},  {"ru", 24, "+24 секунды терпения"},
};

TEST_F(WordsOfEachLanguage, CountedThingsTakeTheNumberFormOfTheLanguage) {
  for (const SCountCase& c : kCounts) {
    std::unique_ptr<Kestrom::CXmlDictionary> dictionary = Dictionary(c.language);
    ASSERT_TRUE(dictionary);
    char text[128];
    EXPECT_TRUE(Pannato::FormatCountPhrase(SCharBuf(text), dictionary->GetPhrase("UPGRADE_MENU_TOOLTIP_EXTRA_SECONDS"),
                                           dictionary->GetLanguageCode().GetText(), c.count));
    EXPECT_STREQ(text, c.text) << c.language << " " << c.count;
  }
}

// A phrase with fewer forms than its language counts takes its last; a form that converts
// anything but one int shows as it stands.
TEST(PluralText, MissingOrBadFormsAreSafe) {
  char text[64];
  EXPECT_TRUE(Pannato::FormatCountPhrase(SCharBuf(text), "%d thing|%d things", "ru", 2));
  EXPECT_STREQ(text, "2 things");
  EXPECT_TRUE(Pannato::FormatCountPhrase(SCharBuf(text), "%d alone", "ru", 5));
  EXPECT_STREQ(text, "5 alone");
  EXPECT_FALSE(Pannato::FormatCountPhrase(SCharBuf(text), "%s|%d things", "en", 1));
  EXPECT_STREQ(text, "%s");
  EXPECT_FALSE(Pannato::FormatCountPhrase(SCharBuf(text), "", "en", 3));
  EXPECT_STREQ(text, "");
}

}  // namespace
