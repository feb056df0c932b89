#pragma once

#include <cstddef>
#include <cstdint>

class TiXmlDocument;

// XML text handed to the XML parser, as every XML reader hands it: scanned first, and refused
// when its elements nest deeper than kXmlNestingLimit, since the parser reads, copies and
// frees elements recursively, or when it holds more nodes than the content budget lets a
// document have; then parsed from a copy that ends in zeros enough for the longest UTF-8
// sequence, which the parser steps over whole even where the text cuts it short.
const uint32_t kXmlNestingLimit = 256;

enum class EXmlParse { Parsed, TooDeep, Malformed };

// The text is the bytes up to the first zero; the name stands for it in messages. Nodes past
// the budget are fatal. Malformed: the document's error tells what and where.
EXmlParse ParseXmlText(TiXmlDocument& document, const uint8_t* bytes, size_t size, const char* name);

// What NUL-terminated XML text holds, found in one pass without parsing: comments, CDATA
// sections, declarations and quoted attribute values open nothing.
struct SXmlShape {
  bool m_bTooDeep = false;  // elements open more than the limit deep; the scan stops there
  // What the parser makes an object for: elements and their attributes, texts that aren't
  // all white space, comments, CDATA sections and declarations. A '<' that opens nothing
  // counts as well, so the count is never below the parser's.
  uint64_t m_nNodes = 0;
};
SXmlShape ScanXmlText(const char* text, uint32_t depthLimit);
