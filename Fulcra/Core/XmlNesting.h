#pragma once

#include <cstdint>

// The XML parser reads, copies and frees elements recursively, so every XML text is scanned
// before it is parsed and refused when its elements nest deeper than this.
const uint32_t kXmlNestingLimit = 256;

// Whether NUL-terminated XML text opens elements more than limit deep, in one pass without
// parsing: comments, CDATA sections, declarations and quoted attribute values open nothing.
bool XmlNestsDeeperThan(const char* text, uint32_t limit);
