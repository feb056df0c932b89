#include "Framework/Utils/ksXmlRoutines.h"

#include <tinyxml.h>

#include <cctype>
#include <cstring>
#include <optional>
#include <vector>

#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"

namespace Kestrom {

namespace {

// The parser steps over a UTF-8 sequence whole, also one that the end of the text cuts
// short: the text ends in zeros enough for the longest sequence, so it stops inside them.
const size_t kEndZeros = 4;

bool StartsWith(const char* text, const char* prefix) { return strncmp(text, prefix, strlen(prefix)) == 0; }

// Just past the first end marker at or after text, or the end of the text.
const char* SkipPast(const char* text, const char* end) {
  const char* found = strstr(text, end);
  return found ? found + strlen(end) : text + strlen(text);
}

// The parser takes '<' followed by a letter, '_' or any byte from 127 up as an element.
bool StartsElementName(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return byte >= 127 || isalpha(byte) || byte == '_';
}

// Just past the '>' that closes a start tag, skipping quoted values; empty when the tag
// ends with "/>" (or the text ends first).
const char* SkipStartTag(const char* text, bool& empty) {
  for (const char* p = text; *p; ++p) {
    if (*p == '"' || *p == '\'') {
      p = strchr(p + 1, *p);
      if (!p) break;
    } else if (*p == '>') {
      empty = p[-1] == '/';
      return p + 1;
    }
  }
  empty = true;
  return text + strlen(text);
}

}  // namespace

bool XmlNestsDeeperThan(const char* text, uint32_t limit) {
  uint32_t depth = 0;  // elements open around the scan's position
  for (const char* p = strchr(text, '<'); p; p = strchr(p, '<')) {
    if (StartsWith(p, "<!--")) {
      p = SkipPast(p + 4, "-->");
    } else if (StartsWith(p, "<![CDATA[")) {
      p = SkipPast(p + 9, "]]>");
    } else if (p[1] == '/') {
      if (depth > 0) --depth;
      p = SkipPast(p, ">");
    } else if (StartsElementName(p[1])) {
      if (depth >= limit) return true;
      bool empty = false;
      p = SkipStartTag(p + 1, empty);
      if (!empty) ++depth;
    } else {
      p = SkipPast(p + 1, ">");  // declarations, document types, processing instructions
    }
  }
  return false;
}

bool AttributeIs(const TiXmlElement* element, const char* name, const char* text) {
  const char* value = element->Attribute(name);
  return value && strcmp(value, text) == 0;
}

TiXmlElement* LoadXmlDocument(TiXmlDocument& document, const char* fileName) {
  std::optional<std::vector<uint8_t>> bytes = ReadVirtualFile(fileName);
  if (!bytes) FATAL("No such file: %s", fileName);
  bytes->resize(bytes->size() + kEndZeros, 0);
  const char* text = reinterpret_cast<const char*>(bytes->data());
  if (XmlNestsDeeperThan(text, kXmlNestingLimit)) FATAL("XML nested too deeply in %s", fileName);
  document.Parse(text);
  if (document.Error()) {
    FATAL("XML error in %s: %s (line %d, column %d)", fileName, document.ErrorDesc(), document.ErrorRow(),
          document.ErrorCol());
  }
  TiXmlElement* root = document.RootElement();
  if (!root) FATAL("No root element in %s", fileName);
  return root;
}

}  // namespace Kestrom
