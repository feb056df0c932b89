#pragma once

#include <cstdint>

class TiXmlElement;

namespace Kestrom {

// Numbers of resource attributes, read as content numbers are read: text that is no
// number gives 0. An absent attribute gives `absent`.
int32_t IntAttribute(const TiXmlElement* element, const char* name, int32_t absent);
float FloatAttribute(const TiXmlElement* element, const char* name, float absent);

}  // namespace Kestrom
