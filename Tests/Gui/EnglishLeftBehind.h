#pragma once

// English left behind in a text of another language. A word (two letters or more) is English
// when the English phrases of the game's phrase files use it, or the program's own English
// words do (the name an empty profile slot keeps in the save). A word that a language shares
// with English (German "Pause", "Restaurant") is listed with that language; names (the game's,
// the engine's, a key's, the people's on the credits' cards) read alike in every language.
// Russian writes no Latin letters but in those names.

#include <tinyxml.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Src/Game/PN_DataIniter.h"

namespace {

const char* const kPhraseFiles[] = {PANNATO_SOURCE_DIR "/Content/System/Configs/SystemDictionary.xml",
                                    PANNATO_SOURCE_DIR "/Content/App/Configs/GameDictionary.xml"};
// Its cards' texts named ".../name" are the people's names.
const char kCreditsLayout[] = PANNATO_SOURCE_DIR "/Content/App/Gui/Credits.2dl";

// Names, read alike in every language: the game's title, the engine's and the framework's, the
// Escape key's label.
const std::set<std::string> kNames = {"pannato", "fulcra", "kestrom", "esc"};

// The words each language writes as English does, each a word of its own there.
const std::map<std::string, std::set<std::string>> kSharedWords = {
    {"de",
     {"an", "animation", "burger", "café", "cocktail", "cola", "grill", "hamburger", "hotel", "in", "ketchup", "moment",
      "name", "ok", "pause", "restaurant", "sand", "steak", "toast"}},
    {"fr", {"animation",  "burger",       "café",  "chef",    "cocktail",  "code",     "cola",      "dog",
            "dogs",       "fast",         "food",  "gala",    "hamburger", "hot",      "interface", "ketchup",
            "long",       "menu",         "ok",    "options", "part",      "patience", "pause",     "production",
            "restaurant", "restaurateur", "snack", "steak",   "toast",     "total"}},
    {"es", {"café", "chef", "cola", "gala", "hotel", "no", "total"}},
    {"it",
     {"chef", "cocktail", "code", "cola", "dog", "fast", "food", "gala", "hamburger", "hot", "in", "ketchup", "menu",
      "no", "ok", "pancake", "toast"}},
    {"nl", {"burger", "café",  "chef", "cocktail",   "cola",  "families", "grill",   "hamburger",
            "help",   "hotel", "in",   "interface",  "is",    "jam",      "ketchup", "octopus",
            "of",     "ok",    "open", "restaurant", "toast", "water"}},
    {"ru", {}},
};

// The words of a text, lower-cased: runs of letters (any byte of a multi-byte character counts
// as one), two letters or more; a phrase file's written line break ("\n") parts words too.
inline std::vector<std::string> TextWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  auto end = [&words, &word] {
    if (word.size() >= 2) words.push_back(word);
    word.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t c = uint8_t(text[i]);
    if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      end();
      ++i;
    } else if (std::isalpha(c) || c >= 0x80) {
      word += char(std::tolower(c));
    } else {
      end();
    }
  }
  end();
  return words;
}

inline bool HasLatinLetter(const std::string& word) {
  for (char c : word) {
    if (std::isalpha(uint8_t(c))) return true;
  }
  return false;
}

// Each phrase of the game's phrase files by its ID, with its text in each language code.
using PhraseTable = std::map<std::string, std::map<std::string, std::string>>;

inline PhraseTable ReadPhraseFiles() {
  PhraseTable table;
  for (const char* path : kPhraseFiles) {
    TiXmlDocument document;
    if (!document.LoadFile(path)) {
      ADD_FAILURE() << "cannot read " << path;
      continue;
    }
    for (const TiXmlElement* phrase = document.RootElement()->FirstChildElement("Phrase"); phrase;
         phrase = phrase->NextSiblingElement("Phrase")) {
      for (const TiXmlElement* text = phrase->FirstChildElement(); text; text = text->NextSiblingElement()) {
        const TiXmlAttribute* value = text->FirstAttribute();
        table[phrase->Attribute("ID")][text->Value()] = value ? value->Value() : "";
      }
    }
  }
  return table;
}

class CEnglishWords {
 public:
  static const CEnglishWords& Get() {
    static const CEnglishWords words;
    return words;
  }

  // The words of the text that are English in a text of the language: none for English, and
  // none for a language the game writes no phrases of its own in.
  std::vector<std::string> LeftBehind(const std::string& language, const std::string& text) const {
    const auto shared = kSharedWords.find(language);
    if (shared == kSharedWords.end()) return {};
    std::vector<std::string> english;
    for (const std::string& word : TextWords(text)) {
      if (kNames.count(word) || m_Names.count(word) || shared->second.count(word)) continue;
      if (m_Words.count(word) || (language == "ru" && HasLatinLetter(word))) english.push_back(word);
    }
    return english;
  }

 private:
  CEnglishWords() {
    for (const auto& [id, texts] : ReadPhraseFiles()) {
      if (const auto english = texts.find("en"); english != texts.end()) Add(m_Words, english->second);
    }
    Pannato::SProfile empty;
    Pannato::CDataIniter::InitProfile(empty);
    Add(m_Words, empty.m_szName);
    AddCreditsNames();
  }
  static void Add(std::set<std::string>& words, const std::string& text) {
    for (const std::string& word : TextWords(text)) words.insert(word);
  }
  void AddCreditsNames() {
    TiXmlDocument document;
    ASSERT_TRUE(document.LoadFile(kCreditsLayout)) << "cannot read " << kCreditsLayout;
    const TiXmlElement* layout = document.RootElement()->FirstChildElement("Layout");
    for (const TiXmlElement* object = layout ? layout->FirstChildElement("Object") : nullptr; object;
         object = object->NextSiblingElement("Object")) {
      const std::string name = object->Attribute("Name") ? object->Attribute("Name") : "";
      const TiXmlElement* text = object->FirstChildElement("Text");
      if (name.ends_with("/name") && text && text->GetText()) Add(m_Names, text->GetText());
    }
  }

  std::set<std::string> m_Words;
  std::set<std::string> m_Names;
};

}  // namespace
