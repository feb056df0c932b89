/*
 * Small helpers for content and per-frame state: splitting "x;y" text into two floats, converting
 * a float to int32_t without overflow, and tracking when a flag turns on or off between updates.
 */
#include "Src/Game/PN_GameFunctions.h"

#include <algorithm>
#include <cstring>

#include "Fulcra/Core/CStr.h"

namespace Pannato {

// A number's reading stops at the first character that continues none, ';' among them.
SFloatPair ParseFloatPair(const char* text) {
  if (!text) return {};
  const char* separator = strchr(text, ';');
  return {CStr(text).ToFloat(), separator ? CStr(separator + 1).ToFloat() : 0.0f};
}

int32_t WholePart(float value) {
  // NaN is the only value unequal to itself.
  if (!(value == value)) return 0;
  // The upper bound is the largest float below 2^31, so the cast cannot overflow.
  return static_cast<int32_t>(std::clamp(value, -2147483648.0f, 2147483520.0f));
}

void UpdateEdgeFlags(SEdgeFlags& flags, bool value) {
  flags.m_bBegan = 0;
  flags.m_bEnded = 0;
  if (flags.m_bValue != uint8_t(value)) {
    flags.m_bBegan = uint8_t(value);
    flags.m_bEnded = uint8_t(!value);
  }
  flags.m_bValue = uint8_t(value);
}

}  // namespace Pannato
