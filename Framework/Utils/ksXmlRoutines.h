#pragma once

#include <cstdint>

class TiXmlDocument;
class TiXmlElement;

namespace Kestrom {

// Deeper element nesting is refused before parsing: the XML parser reads, copies and frees
// elements recursively.
const uint32_t kXmlNestingLimit = 256;

// Every XML file of the framework and the game is read here: the whole file through the
// file system, parsed into the document. A missing file, malformed XML, a document without
// a root element or one nested past kXmlNestingLimit is fatal and names the file. Returns
// the root element, which lives as long as the document.
TiXmlElement* LoadXmlDocument(TiXmlDocument& document, const char* fileName);

// Whether the element has the attribute with exactly this text (case counts): flags of
// content files are compared with one fixed text such as "True".
bool AttributeIs(const TiXmlElement* element, const char* name, const char* text);

// Whether NUL-terminated XML text opens elements more than limit deep, in one pass without
// parsing: comments, CDATA sections, declarations and quoted attribute values open nothing.
bool XmlNestsDeeperThan(const char* text, uint32_t limit);

}  // namespace Kestrom
