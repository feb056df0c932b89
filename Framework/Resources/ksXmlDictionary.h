#pragma once

#include "Fulcra/Core/CGrowArray.h"
#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/CStringHashMap.h"
#include "Framework/Resources/ksLanguages.h"

namespace Kestrom {

// The program's texts by phrase ID, in the language of the moment, read from XML phrase
// files: a root whose "Phrase" children carry an "ID" and one child per language code, the
// text being that child's first attribute. "\n" in a text is a line break and "\x" with
// two hexadecimal digits the byte they give. The first phrase read under an ID wins, IDs
// ignore case. Main thread only.
class CXmlDictionary : public CMemWatch {
 public:
  // Loads "System/Configs/SystemDictionary.xml".
  CXmlDictionary();
  ~CXmlDictionary() override;
  CXmlDictionary(const CXmlDictionary&) = delete;
  CXmlDictionary& operator=(const CXmlDictionary&) = delete;

  // Adds the phrases of a file in the engine's language, or in the dictionary's own one
  // when that language is disabled or out of range; a missing file is fatal. The file is
  // remembered for Reload.
  void Load(const CStr& path);
  // The text of an ID; for an unknown one "NotFound: <ID>", valid until the next miss.
  const char* GetPhrase(const char* id);
  // Reads every remembered file again, in order, in the language of the moment.
  void Reload();
  // Loads made while the engine's language is this one use the dictionary's own language.
  void DisableLanguage(int index);
  void ClearPhrases();

  uint32_t GetFileCount() const { return m_aFiles.GetCount(); }
  const CStr& GetFile(uint32_t index) const { return *m_aFiles[index]; }
  const CStr& GetLanguageCode() const { return m_szLanguageCode; }

 private:
  int CurrentLanguage() const;

  bool m_abLanguageEnabled[kLanguageCount];
  int m_nOwnLanguage;
  CStringHashMap<CStr, SHashOwnedObject> m_Phrases;
  CStr m_szLanguageCode;
  CStr m_szMissingPhrase;
  CGrowArray<CStr*> m_aFiles;
  bool m_bRemember;
};

}  // namespace Kestrom
