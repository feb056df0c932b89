#pragma once

#include <tinyxml.h>

namespace Pannato {

// The children of that name of an element that may be absent (an optional section), in
// file order.
template <typename TRead>
void ForEachChild(const TiXmlElement* parent, const char* name, TRead read) {
  if (!parent) return;
  for (const TiXmlElement* element = parent->FirstChildElement(name); element;
       element = element->NextSiblingElement(name)) {
    read(element);
  }
}

}  // namespace Pannato
