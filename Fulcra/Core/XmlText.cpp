#include "Fulcra/Core/XmlText.h"

#include <tinyxml.h>

#include <cctype>
#include <cstring>
#include <vector>

#include "Fulcra/Core/ContentBudget.h"

namespace {

const size_t kEndZeros = 4;
const uint64_t kParsedNodeBytes = 240;  // an element with its attribute, measured

bool StartsWith(const char* text, const char* prefix) { return strncmp(text, prefix, strlen(prefix)) == 0; }

// Just past the first end marker at or after text, or the end of the text. Not strstr: the
// sanitizers' strstr measures the whole rest of the text at every call.
const char* SkipPast(const char* text, const char* end) {
  const size_t length = strlen(end);
  for (const char* p = strchr(text, end[0]); p; p = strchr(p + 1, end[0])) {
    if (strncmp(p, end, length) == 0) return p + length;
  }
  return text + strlen(text);
}

// The parser takes '<' followed by a letter, '_' or any byte from 127 up as an element.
bool StartsElementName(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return byte >= 127 || isalpha(byte) || byte == '_';
}

// Just past the '>' that closes a start tag, skipping quoted values and counting the
// attributes (their '='); empty when the tag ends with "/>" (or the text ends first).
const char* SkipStartTag(const char* text, bool& empty, uint64_t& attributes) {
  for (const char* p = text; *p; ++p) {
    if (*p == '"' || *p == '\'') {
      p = strchr(p + 1, *p);
      if (!p) break;
    } else if (*p == '=') {
      ++attributes;
    } else if (*p == '>') {
      empty = p[-1] == '/';
      return p + 1;
    }
  }
  empty = true;
  return text + strlen(text);
}

// The parser keeps text between two tags as a node unless it is all white space.
bool HoldsText(const char* begin, const char* end) {
  for (const char* p = begin; p < end; ++p) {
    if (!isspace(static_cast<unsigned char>(*p))) return true;
  }
  return false;
}

}  // namespace

SXmlShape ScanXmlText(const char* text, uint32_t depthLimit) {
  SXmlShape shape;
  uint32_t depth = 0;        // elements open around the scan's position
  const char* after = text;  // the end of the last markup
  for (const char* p = strchr(text, '<'); p; after = p, p = strchr(p, '<')) {
    if (HoldsText(after, p)) ++shape.m_nNodes;
    if (p[1] != '/') ++shape.m_nNodes;
    if (StartsWith(p, "<!--")) {
      p = SkipPast(p + 4, "-->");
    } else if (StartsWith(p, "<![CDATA[")) {
      p = SkipPast(p + 9, "]]>");
    } else if (p[1] == '/') {
      if (depth > 0) --depth;
      p = SkipPast(p, ">");
    } else if (StartsElementName(p[1])) {
      if (depth >= depthLimit) {
        shape.m_bTooDeep = true;
        return shape;
      }
      bool empty = false;
      p = SkipStartTag(p + 1, empty, shape.m_nNodes);
      if (!empty) ++depth;
    } else {
      p = SkipPast(p + 1, ">");  // declarations, document types, processing instructions
    }
  }
  if (HoldsText(after, after + strlen(after))) ++shape.m_nNodes;
  return shape;
}

EXmlParse ParseXmlText(TiXmlDocument& document, const uint8_t* bytes, size_t size, const char* name) {
  std::vector<char> text(size + kEndZeros, '\0');
  if (size > 0) memcpy(text.data(), bytes, size);
  const SXmlShape shape = ScanXmlText(text.data(), kXmlNestingLimit);
  if (shape.m_bTooDeep) return EXmlParse::TooDeep;
  CheckContentBudget(name, EContentMeasure::DocumentNodes, shape.m_nNodes);
  const CContentCharge parsed(name, shape.m_nNodes * kParsedNodeBytes);  // while the parse takes the most
  document.Parse(text.data());
  return document.Error() ? EXmlParse::Malformed : EXmlParse::Parsed;
}
