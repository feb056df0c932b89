/*
 * Turns phrase files into a map from ID to text. Load picks the language through CurrentLanguage,
 * reads each Phrase child and stores its unescaped text. Reload empties the map and runs Load
 * again over the remembered paths, and GetPhrase looks IDs up. Every Load stores the chosen
 * language code in m_szLanguageCode.
 */
#include "Framework/Resources/ksXmlDictionary.h"

#include <tinyxml.h>

#include <string>

#include "Framework/Utils/ksXmlRoutines.h"
#include "Fulcra/Program/EngineDisplay.h"

namespace Kestrom {

namespace {

// Returns the digit's value, so 'B' gives 11, or -1 for any other character.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "\n" becomes a line break; then "\x" with exactly two hexadecimal digits after it
// becomes their byte, and anything else stays as written. Neither makes a new sequence
// for its own pass: each goes on after what it replaced.
std::string Unescape(const char* text) {
  std::string lines;
  for (const char* p = text; *p; ++p) {
    if (p[0] == '\\' && p[1] == 'n') {
      lines += '\n';
      ++p;
    } else {
      lines += *p;
    }
  }
  std::string bytes;
  for (const char* p = lines.c_str(); *p; ++p) {
    // The && chain stops at the first non-digit, so a string ending in "\x" or "\x4" never reads
    // past its terminator; "\x4f" gives 4 * 16 + 15 = 79.
    if (p[0] == '\\' && p[1] == 'x' && HexValue(p[2]) >= 0 && HexValue(p[3]) >= 0) {
      bytes += static_cast<char>(HexValue(p[2]) * 16 + HexValue(p[3]));
      p += 3;
    } else {
      bytes += *p;
    }
  }
  return bytes;
}

// The first attribute's value of the language element, unescaped; an empty text becomes
// a visible marker naming the ID.
CStr PhraseText(const char* id, const TiXmlElement* language) {
  const TiXmlAttribute* attribute = language->FirstAttribute();
  CStr text(Unescape(attribute ? attribute->Value() : "").c_str());
  if (text.IsEmpty()) text = CStr::Format("\x02\xFF\x01\x01[MISSING WORD: %s]\x03", id);
  return text;
}

}  // namespace

CXmlDictionary::CXmlDictionary() : m_nOwnLanguage(0), m_Phrases(113), m_aFiles(4), m_bRemember(true) {
  for (bool& enabled : m_abLanguageEnabled) enabled = true;
  Load("System/Configs/SystemDictionary.xml");
}

CXmlDictionary::~CXmlDictionary() {
  for (CStr* file : m_aFiles) delete file;
}

void CXmlDictionary::Load(const CStr& path) {
  // The language is resolved on each call, so a later Load or Reload follows a language change.
  const SLanguage& language = kLanguages[CurrentLanguage()];
  m_szLanguageCode = language.m_szCode;
  const char* fallback = language.m_szFallback;
  TiXmlDocument document;
  const TiXmlElement* root = LoadXmlDocument(document, path.GetText());
  // This is off during Reload, so the list is not added to while it is walked.
  if (m_bRemember) m_aFiles.PushBack(new CStr(path));
  for (const TiXmlElement* phrase = root->FirstChildElement("Phrase"); phrase;
       phrase = phrase->NextSiblingElement("Phrase")) {
    const char* id = phrase->Attribute("ID");
    // An empty or absent ID is skipped, and so is one already in the map, which keeps the first
    // file's text.
    if (!id || !*id || m_Phrases.FindEntry(id)) continue;
    const TiXmlElement* text = phrase->FirstChildElement(m_szLanguageCode.GetText());
    // The fallback language is used only when the phrase has no element for the chosen code.
    if (!text && fallback) text = phrase->FirstChildElement(fallback);
    if (text) m_Phrases.Insert(id, new CStr(PhraseText(id, text)));
  }
}

const char* CXmlDictionary::GetPhrase(const char* id) {
  if (const CStr* text = m_Phrases.FindValue(id)) return text->GetText();
  m_szMissingPhrase = CStr::Format("NotFound: <%s>", id ? id : "(null)");
  return m_szMissingPhrase.GetText();
}

void CXmlDictionary::Reload() {
  ClearPhrases();
  m_bRemember = false;
  for (const CStr* file : m_aFiles) Load(*file);
  m_bRemember = true;
}

void CXmlDictionary::DisableLanguage(int index) {
  if (index >= 0 && index < kLanguageCount) m_abLanguageEnabled[index] = false;
}

void CXmlDictionary::ClearPhrases() { m_Phrases.Clear(); }

int CXmlDictionary::CurrentLanguage() const {
  const int global = g_nLanguageIndex;
  // For example, an index of -1, or one that DisableLanguage switched off, yields m_nOwnLanguage,
  // which the constructor sets to 0.
  const bool usable = global >= 0 && global < kLanguageCount && m_abLanguageEnabled[global];
  return usable ? global : m_nOwnLanguage;
}

}  // namespace Kestrom
