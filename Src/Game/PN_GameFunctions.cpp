#include "Src/Game/PN_GameFunctions.h"

#include <cstring>

#include "Fulcra/Core/CStr.h"

namespace Pannato {

// A number's reading stops at the first character that continues none, ';' among them.
SFloatPair ParseFloatPair(const char* text) {
  if (!text) return {};
  const char* separator = strchr(text, ';');
  return {CStr(text).ToFloat(), separator ? CStr(separator + 1).ToFloat() : 0.0f};
}

}  // namespace Pannato
