#pragma once

namespace Pannato {

// Two numbers of the game's content, such as an offset or a scale.
struct SFloatPair {
  float x = 0.0f;
  float y = 0.0f;
};

// The pairs of content files, "x;y": the part before the first ';' and the part after it,
// each read as a decimal number (as far as it is one); a missing or empty part is 0.
SFloatPair ParseFloatPair(const char* text);

}  // namespace Pannato
