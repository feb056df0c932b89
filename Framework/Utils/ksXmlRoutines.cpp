/*
 * Loads XML into a caller's TinyXML document and returns its root, stopping with a message that
 * names the file when something goes wrong. LoadXmlDocument reads the file's bytes through the
 * virtual file system and passes them to LoadXmlText. LoadXmlText parses them and then checks
 * separately that a root element exists.
 */
#include "Framework/Utils/ksXmlRoutines.h"

#include <tinyxml.h>

#include <cstring>
#include <optional>
#include <vector>

#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Core/XmlText.h"

namespace Kestrom {

bool AttributeIs(const TiXmlElement* element, const char* name, const char* text) {
  const char* value = element->Attribute(name);
  // A missing attribute counts as a mismatch, so a null pointer never reaches strcmp.
  return value && strcmp(value, text) == 0;
}

TiXmlElement* LoadXmlDocument(TiXmlDocument& document, const char* fileName) {
  const std::optional<std::vector<uint8_t>> bytes = ReadVirtualFile(fileName, EContentKind::Document);
  if (!bytes) FATAL("No such file: %s", fileName);
  return LoadXmlText(document, bytes->data(), bytes->size(), fileName);
}

TiXmlElement* LoadXmlText(TiXmlDocument& document, const uint8_t* text, size_t size, const char* fileName) {
  switch (ParseXmlText(document, text, size, fileName)) {
    case EXmlParse::TooDeep:
      FATAL("XML nested too deeply in %s", fileName);
    case EXmlParse::Malformed:
      FATAL("XML error in %s: %s (line %d, column %d)", fileName, document.ErrorDesc(), document.ErrorRow(),
            document.ErrorCol());
    case EXmlParse::Parsed:
      break;
  }
  // Parsing can succeed on text that holds no element at all, so the root is checked on its own.
  TiXmlElement* root = document.RootElement();
  if (!root) FATAL("No root element in %s", fileName);
  return root;
}

}  // namespace Kestrom
