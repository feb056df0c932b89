#include "Fulcra/Core/XmlText.h"

#include <tinyxml.h>

#include <cctype>
#include <cstring>
#include <vector>

namespace {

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

EXmlParse ParseXmlText(TiXmlDocument& document, const uint8_t* bytes, size_t size) {
  std::vector<char> text(size + kEndZeros, '\0');
  if (size > 0) memcpy(text.data(), bytes, size);
  if (XmlNestsDeeperThan(text.data(), kXmlNestingLimit)) return EXmlParse::TooDeep;
  document.Parse(text.data());
  return document.Error() ? EXmlParse::Malformed : EXmlParse::Parsed;
}
