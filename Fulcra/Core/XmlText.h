#pragma once

#include <cstddef>
#include <cstdint>

class TiXmlDocument;

// XML text handed to the XML parser, as every XML reader hands it: scanned first, and refused
// when its elements nest deeper than kXmlNestingLimit, since the parser reads, copies and
// frees elements recursively; then parsed from a copy that ends in zeros enough for the
// longest UTF-8 sequence, which the parser steps over whole even where the text cuts it short.
const uint32_t kXmlNestingLimit = 256;

enum class EXmlParse { Parsed, TooDeep, Malformed };

// The text is the bytes up to the first zero. Malformed: the document's error tells what and
// where.
EXmlParse ParseXmlText(TiXmlDocument& document, const uint8_t* bytes, size_t size);

// Whether NUL-terminated XML text opens elements more than limit deep, in one pass without
// parsing: comments, CDATA sections, declarations and quoted attribute values open nothing.
bool XmlNestsDeeperThan(const char* text, uint32_t limit);
