// A phrase file of any bytes, read in the language its first byte names: the dictionary
// reads it or refuses it with a fatal error, and every ID it holds gives a text.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Framework/Resources/ksXmlDictionary.h"
#include "Framework/Utils/ksXmlRoutines.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Tests/Fuzz/FuzzContentFolder.h"
#include "Tests/Fuzz/RefuseFatal.h"

namespace {

const char kFile[] = "System/Configs/SystemDictionary.xml";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  g_nLanguageIndex = static_cast<int8_t>(data[0]);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  CFuzzContentFolder::Get().Write(kFile, text);
  RefuseFatal([&] {
    Kestrom::CXmlDictionary dictionary;
    // It was read, so it parses again: every ID of it is asked for.
    TiXmlDocument document;
    const TiXmlElement* root = Kestrom::LoadXmlDocument(document, kFile);
    for (const TiXmlElement* phrase = root->FirstChildElement("Phrase"); phrase;
         phrase = phrase->NextSiblingElement("Phrase")) {
      const char* id = phrase->Attribute("ID");
      if (id && strlen(dictionary.GetPhrase(id)) == 0) __builtin_trap();
    }
  });
  return 0;
}
