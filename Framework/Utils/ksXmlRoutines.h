#pragma once

#include <cstddef>
#include <cstdint>

class TiXmlDocument;
class TiXmlElement;

namespace Kestrom {

// Every XML file of the framework and the game is read here: the whole file through the
// file system, parsed into the document as the engine parses XML text (ParseXmlText). A
// missing file, malformed XML, a document without a root element, one nested past the
// engine's kXmlNestingLimit or one of more nodes than the content budget allows is fatal and
// names the file. Returns the root element, which lives as long as the document.
TiXmlElement* LoadXmlDocument(TiXmlDocument& document, const char* fileName);
// The same for a document already in memory (such as a "Buffer" resource's text); the name
// stands for the file in the messages.
TiXmlElement* LoadXmlText(TiXmlDocument& document, const uint8_t* text, size_t size, const char* fileName);

// Whether the element has the attribute with exactly this text (case counts): flags of
// content files are compared with one fixed text such as "True".
bool AttributeIs(const TiXmlElement* element, const char* name, const char* text);

}  // namespace Kestrom
