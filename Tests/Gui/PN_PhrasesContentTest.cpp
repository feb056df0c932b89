// The demo's phrases as the program fetches them: every ID a GUI document, a layout's text or
// the code asks for reads in every language index, the phrases the code formats convert one
// integer, and the demo fonts draw every character of every phrase.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Framework/Resources/ksXmlDictionary.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CFont.h"
#include "Src/Game/PN_IntegerText.h"
#include "Src/Game/PN_PluralText.h"
#include "Src/Gui/PN_Languages.h"
#include "Support/DemoContent.h"
#include "Tests/Gui/EnglishLeftBehind.h"

namespace {

const char kGameDictionary[] = "App/Configs/GameDictionary.xml";
const char* const kDictionaries[] = {"System/Configs/SystemDictionary.xml", kGameDictionary};
const char* const kFonts[] = {"Fonts/System.fnt", "Fonts/default.fnt"};

// The phrases the code fetches by name, beside those of the documents and layouts.
const char* const kCodePhrases[] = {
    "PAUSE",
    "GOAL_FOR_TODAY",
    "SAVE_TITLE_0",
    "SAVE_TITLE_1",
    "DAY_%_COMPLETED",
    "DAY_%_FAILED",
    "UPGRADE_MENU_TOOLTIP_EXTRA_COINS",
    "UPGRADE_MENU_TOOLTIP_EXTRA_SECONDS",
    "UPGRADE_MENU_TOOLTIP_EXTRA_SECONDS_NOVALUE",
    "UPGRADE_MENU_TOOLTIP_BUBBLE_TEXT_1",
    "UPGRADE_MENU_TOOLTIP_BUBBLE_TEXT_2",
    "UPGRADE_MENU_TOOLTIP_BUBBLE_TEXT_3",
    "TUTORIAL_INTRO",
    "TUTORIAL_BREAD",
    "TUTORIAL_MEAT",
    "TUTORIAL_MEATCOOKING",
    "TUTORIAL_MEATONBREAD1",
    "TUTORIAL_MEATONBREAD2",
    "TUTORIAL_HAMBURGERTOCUSTOMER1",
    "TUTORIAL_HAMBURGERTOCUSTOMER2",
    "TUTORIAL_CUSTOMERSERVED",
    "TUTORIAL_2_SALAD",
    "TUTORIAL_COLA",
    "TUTORIAL_3_BREAD",
    "TUTORIAL_KETCHUP",
    "TUTORIAL_4_POTATOES",
    "TUTORIAL_4_COOKING",
    "TUTORIAL_4_TOCUSTOMER1",
    "TUTORIAL_4_TOCUSTOMER2",
    "TUTORIAL_MEATBURNED",
    "TUTORIAL_DONTFORGETMONEY",
    "TUTORIAL_FREEFOOD",
    "ACHIEVEMENT_REWARD",
    "MONEY",
    "PROFILE_EMPTY",
};
const int kAchievementCount = 19;
// The phrases the code passes through its checked single-integer format (the money's where the
// money goes).
const char* const kFormatPhrases[] = {"GOAL_FOR_TODAY",     "DAY_%_COMPLETED",
                                      "DAY_%_FAILED",       "UPGRADE_MENU_TOOLTIP_EXTRA_COINS",
                                      "ACHIEVEMENT_REWARD", "MONEY"};
// The phrases that count: a form for each number form of the language.
const char* const kCountPhrases[] = {"UPGRADE_MENU_TOOLTIP_EXTRA_SECONDS"};
// Phrases that each written language has in its own words.
const char* const kTranslatedPhrases[] = {"ACHIEVEMENT_REWARD"};

// The languages written out besides English: those a player picks by a button (the others
// read a neighbour's column; the Japanese one holds the English phrases).
std::vector<std::string> WrittenLanguages() {
  std::vector<std::string> codes;
  for (const Pannato::SGameLanguage& language : Pannato::kGameLanguages) {
    if (language.m_szButton && std::string(language.m_szCode) != "en") codes.push_back(language.m_szCode);
  }
  return codes;
}

bool EndsWith(const std::string& text, const char* end) {
  const std::string tail(end);
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TiXmlDocument ParseContentFile(const SArchiveFile& file) {
  TiXmlDocument document;
  document.Parse(std::string(file.m_aData.begin(), file.m_aData.end()).c_str());
  return document;
}

void AddLayoutPhrases(const TiXmlElement* element, std::set<std::string>& ids) {
  for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
    const TiXmlElement* source = child->FirstChildElement("TextSource");
    const TiXmlElement* id = child->FirstChildElement("PhraseID");
    if (child->ValueStr() == "Object" && source && id && std::string(source->GetText()) == "Dictionary")
      ids.insert(id->GetText());
    AddLayoutPhrases(child, ids);
  }
}

// Every ID the demo's GUI documents ("DictionaryKey") and layouts (text objects that read the
// dictionary) name, and the code's own.
std::set<std::string> FetchedPhrases() {
  std::set<std::string> ids(std::begin(kCodePhrases), std::end(kCodePhrases));
  for (int n = 1; n <= kAchievementCount; ++n)
    ids.insert((n < 10 ? "ACHIEVEMENTS0" : "ACHIEVEMENTS") + std::to_string(n));
  for (const SArchiveFile& file : DemoContent()) {
    if (file.m_szPath.rfind("App/Gui/", 0) != 0) continue;
    const TiXmlDocument document = ParseContentFile(file);
    if (EndsWith(file.m_szPath, ".2dl")) AddLayoutPhrases(document.RootElement(), ids);
    if (!EndsWith(file.m_szPath, ".xml")) continue;
    for (const TiXmlElement* item = document.RootElement()->FirstChildElement("GuiItem"); item;
         item = item->NextSiblingElement("GuiItem")) {
      if (const char* key = item->Attribute("DictionaryKey")) ids.insert(key);
    }
  }
  return ids;
}

// Every ID of the demo's phrase files.
std::set<std::string> DictionaryPhrases() {
  std::set<std::string> ids;
  for (const SArchiveFile& file : DemoContent()) {
    if (file.m_szPath != kDictionaries[0] && file.m_szPath != kDictionaries[1]) continue;
    const TiXmlDocument document = ParseContentFile(file);
    for (const TiXmlElement* phrase = document.RootElement()->FirstChildElement("Phrase"); phrase;
         phrase = phrase->NextSiblingElement("Phrase")) {
      ids.insert(phrase->Attribute("ID"));
    }
  }
  return ids;
}

std::unique_ptr<CFont> DemoFont(const char* path) {
  for (const SArchiveFile& file : DemoContent()) {
    if (file.m_szPath != path) continue;
    auto font = std::make_unique<CFont>();
    font->LoadFromMemory(file.m_aData.data(), file.m_aData.size(), path);
    return font;
  }
  ADD_FAILURE() << "no font " << path;
  return nullptr;
}

// The code points of UTF-8 text; line breaks are no characters.
std::vector<uint32_t> CodePoints(const std::string& text) {
  std::vector<uint32_t> codes;
  for (size_t i = 0; i < text.size();) {
    const uint8_t lead = uint8_t(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    uint32_t code = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
    for (int k = 1; k < length && i + size_t(k) < text.size(); ++k)
      code = code << 6 | (uint8_t(text[i + size_t(k)]) & 0x3Fu);
    if (code != '\n') codes.push_back(code);
    i += size_t(length);
  }
  return codes;
}

class PhrasesContent : public testing::TestWithParam<bool> {
 protected:
  PhrasesContent() : m_nSavedLanguage(g_nLanguageIndex) { MountDemoContent(m_Folder, GetParam()); }
  ~PhrasesContent() override { g_nLanguageIndex = m_nSavedLanguage; }

  // The program's dictionary as it reads in that language index.
  static std::unique_ptr<Kestrom::CXmlDictionary> Dictionary(int language) {
    g_nLanguageIndex = language;
    auto dictionary = std::make_unique<Kestrom::CXmlDictionary>();
    dictionary->Load(kGameDictionary);
    return dictionary;
  }

  CVfsFolder m_Folder;
  int m_nSavedLanguage;
};

}  // namespace

TEST_P(PhrasesContent, EveryFetchedPhraseReadsInEveryLanguage) {
  const std::set<std::string> known = DictionaryPhrases();
  std::set<std::string> ids = FetchedPhrases();
  for (const std::string& id : ids) EXPECT_TRUE(known.count(id)) << id << " is fetched but in no phrase file";
  ids.insert(known.begin(), known.end());
  for (int language = 0; language < Kestrom::kLanguageCount; ++language) {
    std::unique_ptr<Kestrom::CXmlDictionary> dictionary = Dictionary(language);
    for (const std::string& id : ids) {
      const std::string phrase = dictionary->GetPhrase(id.c_str());
      EXPECT_EQ(phrase.find("NotFound"), std::string::npos) << Kestrom::kLanguages[language].m_szCode << " " << id;
      EXPECT_EQ(phrase.find("MISSING WORD"), std::string::npos) << Kestrom::kLanguages[language].m_szCode << " " << id;
    }
  }
}

TEST_P(PhrasesContent, EveryFormattedPhraseConvertsOneInteger) {
  for (int language = 0; language < Kestrom::kLanguageCount; ++language) {
    std::unique_ptr<Kestrom::CXmlDictionary> dictionary = Dictionary(language);
    for (const char* id : kFormatPhrases) {
      char text[256];
      EXPECT_TRUE(Pannato::FormatSingleInteger(SCharBuf(text), dictionary->GetPhrase(id), 42))
          << Kestrom::kLanguages[language].m_szCode << " " << id << ": " << dictionary->GetPhrase(id);
      EXPECT_NE(std::string(text).find("42"), std::string::npos) << id;
    }
  }
}

// Of a counting phrase, each language has one form per number form, each of one integer.
TEST_P(PhrasesContent, CountingPhrasesHaveAFormForEachNumberForm) {
  for (int language = 0; language < Kestrom::kLanguageCount; ++language) {
    std::unique_ptr<Kestrom::CXmlDictionary> dictionary = Dictionary(language);
    const char* code = dictionary->GetLanguageCode().GetText();
    int32_t forms = 0;
    for (int32_t count = 0; count < 200; ++count) forms = std::max(forms, Pannato::PluralForm(code, count) + 1);
    for (const char* id : kCountPhrases) {
      const std::string phrase = dictionary->GetPhrase(id);
      EXPECT_EQ(std::count(phrase.begin(), phrase.end(), '|') + 1, forms) << code << " " << id << ": " << phrase;
      for (int32_t count = 0; count < 200; ++count) {
        char text[256];
        EXPECT_TRUE(Pannato::FormatCountPhrase(SCharBuf(text), phrase.c_str(), code, count))
            << code << " " << id << ": " << phrase;
      }
    }
  }
}

// What a player reads in a written language holds no English but the words that language
// shares with English and names.
TEST(PhraseFiles, WrittenLanguagesLeaveNoEnglishBehind) {
  for (const auto& [id, texts] : ReadPhraseFiles()) {
    for (const std::string& code : WrittenLanguages()) {
      const auto text = texts.find(code);
      ASSERT_NE(text, texts.end()) << id << " has no " << code;
      for (const std::string& word : CEnglishWords::Get().LeftBehind(code, text->second)) {
        ADD_FAILURE() << id << " in " << code << " leaves \"" << word << "\" in English: " << text->second;
      }
    }
  }
}

TEST_P(PhrasesContent, TranslatedPhrasesDifferFromTheEnglishInEveryWrittenLanguage) {
  const std::unique_ptr<Kestrom::CXmlDictionary> english = Dictionary(0);
  for (const std::string& code : WrittenLanguages()) {
    const Kestrom::SLanguage* found = Kestrom::FindLanguage(code.c_str());
    ASSERT_NE(found, nullptr) << code;
    std::unique_ptr<Kestrom::CXmlDictionary> dictionary = Dictionary(int(found - Kestrom::kLanguages));
    for (const char* id : kTranslatedPhrases) {
      EXPECT_STRNE(dictionary->GetPhrase(id), english->GetPhrase(id)) << code << " " << id;
    }
  }
}

TEST_P(PhrasesContent, TheDemoFontsDrawEveryCharacterOfEveryPhrase) {
  const std::set<std::string> ids = DictionaryPhrases();
  for (const char* path : kFonts) {
    const std::unique_ptr<CFont> font = DemoFont(path);
    ASSERT_TRUE(font);
    for (int language = 0; language < Kestrom::kLanguageCount; ++language) {
      std::unique_ptr<Kestrom::CXmlDictionary> dictionary = Dictionary(language);
      for (const std::string& id : ids) {
        for (uint32_t code : CodePoints(dictionary->GetPhrase(id.c_str()))) {
          EXPECT_NE(font->FindGlyph(code), CFont::kNoGlyph) << path << " lacks U+" << std::hex << code << " of " << id
                                                            << " in " << Kestrom::kLanguages[language].m_szCode;
        }
      }
    }
  }
}

// A layout's text that stands as it is written reads the same in every language: it holds no
// words but names (a credits card's "name") and the few the program keeps in English.
TEST_P(PhrasesContent, LayoutTextsOutsideTheDictionaryHoldNoWords) {
  const std::set<std::string> kept = {
      "Press a key to start", "Demo",  // the demo mode's screens
  };
  for (const SArchiveFile& file : DemoContent()) {
    if (file.m_szPath.rfind("App/Gui/", 0) != 0 || !EndsWith(file.m_szPath, ".2dl")) continue;
    const TiXmlDocument document = ParseContentFile(file);
    const TiXmlElement* objects = document.RootElement()->FirstChildElement("Layout");
    for (const TiXmlElement* object = objects ? objects->FirstChildElement("Object") : nullptr; object;
         object = object->NextSiblingElement("Object")) {
      const TiXmlElement* source = object->FirstChildElement("TextSource");
      const TiXmlElement* text = object->FirstChildElement("Text");
      if (!source || std::string(source->GetText()) != "Plain" || !text || !text->GetText()) continue;
      const std::string written = text->GetText(), name = object->Attribute("Name");
      const bool hasLetters = std::any_of(written.begin(), written.end(),
                                          [](char c) { return std::isalpha(uint8_t(c)) || uint8_t(c) >= 0x80; });
      if (!hasLetters || kept.count(written) || (file.m_szPath == "App/Gui/Credits.2dl" && EndsWith(name, "/name")))
        continue;
      ADD_FAILURE() << file.m_szPath << ": " << name << " shows \"" << written << "\" in every language";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, PhrasesContent, testing::Bool());
