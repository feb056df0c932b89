#pragma once

#include <cstdint>

namespace Pannato {

// Two numbers of the game's content, such as an offset or a scale.
struct SFloatPair {
  float x = 0.0f;
  float y = 0.0f;
};

// The pairs of content files, "x;y": the part before the first ';' and the part after it,
// each read as a decimal number (as far as it is one); a missing or empty part is 0.
SFloatPair ParseFloatPair(const char* text);

// Truncated toward zero, and held within int32_t (not a number is 0).
int32_t WholePart(float value);

// A yes/no state with its edges: began and ended are set only in the update that changed it.
struct SEdgeFlags {
  uint8_t m_bValue = 0;
  uint8_t m_bBegan = 0;
  uint8_t m_bEnded = 0;
};

// Clears both edges; when the value changes, began takes the new value and ended its
// negation.
void UpdateEdgeFlags(SEdgeFlags& flags, bool value);

}  // namespace Pannato
