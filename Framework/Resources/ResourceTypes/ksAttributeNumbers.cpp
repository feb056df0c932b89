/*
 * Reads numeric attributes of resource elements. The absent value applies only to a missing
 * attribute, while "12" gives 12. The element must not be null.
 */
#include "Framework/Resources/ResourceTypes/ksAttributeNumbers.h"

#include <tinyxml.h>

#include "Fulcra/Core/CStr.h"

namespace Kestrom {

int32_t IntAttribute(const TiXmlElement* element, const char* name, int32_t absent) {
  const char* value = element->Attribute(name);
  return value ? CStr(value).ToInt() : absent;
}

float FloatAttribute(const TiXmlElement* element, const char* name, float absent) {
  const char* value = element->Attribute(name);
  return value ? CStr(value).ToFloat() : absent;
}

}  // namespace Kestrom
