/*
 * Checks the dictionary that maps phrase IDs to texts in the current language. The constructor
 * reads the system dictionary in the language set by g_nLanguageIndex, Load adds further files,
 * and Reload rereads every file in order. The tests cover which languages fall back to which, how
 * texts are unescaped, and that IDs ignore case with the first entry read winning. They also check
 * the texts returned for misses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Framework/Resources/ksLanguages.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Support/LanguageRows.h"
#include "Support/SourceFile.h"
#include "Support/VfsFolder.h"

using Kestrom::CXmlDictionary;

namespace {

const char kSystemFile[] = "System/Configs/SystemDictionary.xml";

// Indexes come from the engine's language rows, so the tests follow that table rather than fixed
// numbers.
const int kEn = LanguageIndexOf("en"), kUk = LanguageIndexOf("uk"), kDe = LanguageIndexOf("de"),
          kFr = LanguageIndexOf("fr"), kCa = LanguageIndexOf("ca"), kLa = LanguageIndexOf("la"),
          kRu = LanguageIndexOf("ru"), kJp = LanguageIndexOf("jp");

class Dictionary : public testing::Test {
 protected:
  // g_nLanguageIndex is global, so the fixture saves it and puts it back for the tests that
  // follow.
  Dictionary() : m_nSavedLanguage(g_nLanguageIndex) {}
  ~Dictionary() override { g_nLanguageIndex = m_nSavedLanguage; }

  // A system dictionary of these phrases, read in that language.
  std::unique_ptr<CXmlDictionary> Read(const std::string& phrases, int language) {
    // Adding the file again replaces its earlier text, so each case reads only its own phrases.
    // The language is set before the dictionary is constructed because construction reads the
    // file.
    m_Folder.Add(kSystemFile, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dictionary>" + phrases + "</Dictionary>");
    m_Folder.Mount(false);
    g_nLanguageIndex = language;
    return std::make_unique<CXmlDictionary>();
  }

  CVfsFolder m_Folder;
  int m_nSavedLanguage;
};

std::string Phrase(const char* id, const std::string& languages) {
  return std::string("<Phrase ID=\"") + id + "\">" + languages + "</Phrase>";
}

}  // namespace

TEST_F(Dictionary, LanguagesFallBackOnlyWhereTheTableSays) {
  const std::string phrases = Phrase("ENDE", "<en Text=\"english\"/><de Text=\"deutsch\"/>") +
                              Phrase("UKONLY", "<uk Text=\"british\"/>") + Phrase("FRONLY", "<fr Text=\"francais\"/>") +
                              Phrase("ESONLY", "<es Text=\"espanol\"/>");
  // Each row gives a language, an ID and the text expected. en and uk fall back to each other, ca
  // falls back to fr, and la to es. In these rows de, fr, ru and jp find nothing outside their own
  // texts. The indexes outside the table, kLanguageCount and -1, read like en or uk.
  struct {
    int language;
    const char* id;
    const char* text;
  } const kCases[] = {
      {kUk, "ENDE", "english"},
      {kFr, "ENDE", "NotFound: <ENDE>"},
      {kEn, "UKONLY", "british"},
      {kDe, "ENDE", "deutsch"},
      {kDe, "UKONLY", "NotFound: <UKONLY>"},
      {kCa, "FRONLY", "francais"},
      {kCa, "ENDE", "NotFound: <ENDE>"},
      {kLa, "ESONLY", "espanol"},
      {kRu, "ENDE", "NotFound: <ENDE>"},
      {kJp, "FRONLY", "NotFound: <FRONLY>"},
      {Kestrom::kLanguageCount, "ENDE", "english"},
      {-1, "UKONLY", "british"},
  };
  for (const auto& c : kCases) {
    std::unique_ptr<CXmlDictionary> dictionary = Read(phrases, c.language);
    EXPECT_STREQ(dictionary->GetPhrase(c.id), c.text) << c.language << " " << c.id;
  }
}

TEST_F(Dictionary, TextsAreUnescapedOnce) {
  // A backslash before n gives a line break. A backslash before x takes exactly two hex digits and
  // leaves the text as written when they are missing or not hex. The result is not scanned again,
  // so x5c followed by n stays a backslash and an n. A doubled backslash keeps its first one and
  // lets the second start a line break. Only the first attribute is read, whatever its name. An
  // empty or absent text gives the missing-word marker naming the ID.
  struct {
    const char* language;  // the language element as written
    std::string text;
  } const kCases[] = {
      {"<en Text=\"Line one\\nLine two\"/>", "Line one\nLine two"},
      {"<en Text=\"\\x41BC\"/>", "ABC"},
      {"<en Text=\"\\x41\\x62\\x0a\"/>", "Ab\n"},
      {"<en Text=\"\\x4\"/>", "\\x4"},
      {"<en Text=\"\\xZZ\"/>", "\\xZZ"},
      {"<en Text=\"\\x4g\"/>", "\\x4g"},
      {"<en Text=\"\\x5cn\"/>", "\\n"},  // a byte made from hex never becomes a line break
      {"<en Text=\"\\\\n\"/>", "\\\n"},
      {"<en Text=\"\xC3\xA9t\xC3\xA9\"/>", "\xC3\xA9t\xC3\xA9"},
      {"<en Value=\"any name\"/>", "any name"},
      {"<en A=\"first\" B=\"second\"/>", "first"},
      {"<en Text=\"\"/>", "\x02\xFF\x01\x01[MISSING WORD: P]\x03"},
      {"<en/>", "\x02\xFF\x01\x01[MISSING WORD: P]\x03"},
  };
  for (const auto& c : kCases) {
    std::unique_ptr<CXmlDictionary> dictionary = Read(Phrase("P", c.language), kEn);
    EXPECT_EQ(dictionary->GetPhrase("P"), c.text) << c.language;
  }
}

TEST_F(Dictionary, IdsIgnoreCaseAndTheFirstReadWins) {
  m_Folder.Add("App/Configs/GameDictionary.xml",
               "<Game>" + Phrase("Shared", "<en Text=\"game\"/>") + Phrase("OWN", "<en Text=\"own\"/>") + "</Game>");
  // SHARED is read first, so the later shared in the same file and the game file's Shared are both
  // ignored. Entries with an empty or missing ID, and elements not named Phrase, can't be found.
  std::unique_ptr<CXmlDictionary> dictionary =
      Read(Phrase("SAVE_TITLE_0", "<en Text=\"Pannato\"/>") + Phrase("SHARED", "<en Text=\"system\"/>") +
               Phrase("shared", "<en Text=\"second\"/>") + Phrase("", "<en Text=\"no id\"/>") +
               "<Phrase><en Text=\"none\"/></Phrase><Other ID=\"OTHER\"><en Text=\"other\"/></Other>",
           kEn);
  dictionary->Load("App/Configs/GameDictionary.xml");
  EXPECT_STREQ(dictionary->GetPhrase("save_title_0"), "Pannato");
  EXPECT_STREQ(dictionary->GetPhrase("Shared"), "system");
  EXPECT_STREQ(dictionary->GetPhrase("own"), "own");
  EXPECT_STREQ(dictionary->GetPhrase("OTHER"), "NotFound: <OTHER>");
  EXPECT_STREQ(dictionary->GetPhrase(""), "NotFound: <>");
}

TEST_F(Dictionary, ReloadReadsEveryFileOnceInOrderInTheNewLanguage) {
  m_Folder.Add("App/Configs/GameDictionary.xml", "<Game>" + Phrase("BOTH", "<en Text=\"game\"/><de Text=\"Spiel\"/>") +
                                                     Phrase("PLAY", "<en Text=\"Play\"/><de Text=\"Spielen\"/>") +
                                                     "</Game>");
  std::unique_ptr<CXmlDictionary> dictionary = Read(Phrase("BOTH", "<en Text=\"system\"/><de Text=\"System\"/>"), kEn);
  dictionary->Load("App/Configs/GameDictionary.xml");
  EXPECT_STREQ(dictionary->GetPhrase("PLAY"), "Play");

  g_nLanguageIndex = kDe;
  // Reload reads the files again in their first order, so the system file's BOTH still wins over
  // the game file's in de.
  dictionary->Reload();
  EXPECT_STREQ(dictionary->GetPhrase("PLAY"), "Spielen");
  EXPECT_STREQ(dictionary->GetPhrase("BOTH"), "System");
  EXPECT_EQ(dictionary->GetLanguageCode(), "de");
  ASSERT_EQ(dictionary->GetFileCount(), 2u);
  EXPECT_EQ(dictionary->GetFile(0), kSystemFile);
  EXPECT_EQ(dictionary->GetFile(1), "App/Configs/GameDictionary.xml");

  // A disabled language reads as the dictionary's own one.
  dictionary->DisableLanguage(kDe);
  // Indexes outside the table are accepted here, and the reload still reads the same two files.
  dictionary->DisableLanguage(-1);
  dictionary->DisableLanguage(Kestrom::kLanguageCount);
  dictionary->Reload();
  EXPECT_STREQ(dictionary->GetPhrase("PLAY"), "Play");
  EXPECT_EQ(dictionary->GetFileCount(), 2u);
}

TEST_F(Dictionary, AMissPointsAtTheLastMissingId) {
  std::unique_ptr<CXmlDictionary> dictionary = Read("", kEn);
  // A miss returns a text built from the ID just asked for.
  const char* first = dictionary->GetPhrase("ONE");
  EXPECT_STREQ(first, "NotFound: <ONE>");
  EXPECT_STREQ(dictionary->GetPhrase("TWO"), "NotFound: <TWO>");
  // Loading a missing file ends the process with a message naming that file.
  EXPECT_EXIT(dictionary->Load("App/Configs/Nowhere.xml"), testing::ExitedWithCode(1),
              "ksXmlRoutines\\.cpp\\([0-9]+\\): No such file: App/Configs/Nowhere\\.xml");
}

// The save folder is named by SAVE_TITLE_0: it reads the same in every language, and every
// language of the engine's rows has both titles.
TEST_F(Dictionary, TheDemoDictionaryHasTheSaveTitlesInEveryLanguage) {
  // The demo dictionary is read from the source tree and checked in every language, both loose and
  // packed.
  m_Folder.Add(kSystemFile, ReadSourceFile("Content/System/Configs/SystemDictionary.xml"));
  m_Folder.Pack();
  for (bool archive : {false, true}) {
    m_Folder.Mount(archive);
    for (int language = 0; language < Kestrom::kLanguageCount; ++language) {
      g_nLanguageIndex = language;
      CXmlDictionary dictionary;
      const char* code = Kestrom::kLanguages[language].m_szCode;
      EXPECT_STREQ(dictionary.GetPhrase("SAVE_TITLE_0"), "Pannato") << code;
      const std::string second = dictionary.GetPhrase("SAVE_TITLE_1");
      EXPECT_EQ(second.find("NotFound"), std::string::npos) << code;
      EXPECT_EQ(second.find("MISSING WORD"), std::string::npos) << code;
    }
  }
}
