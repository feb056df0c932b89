#pragma once

#include <cstdint>

#include "Fulcra/Math/Vector4.h"

// Packs a float colour (x red, y green, z blue, w alpha; each clamped to 0..1 and
// rounded half up) into A8R8G8B8: alpha in the high byte, blue in the low one.
uint32_t ColorToARGB(const Vector4& colour);

// The colour of four stored bytes R, G, B, A (each 0..255) through ColorToARGB: every byte
// comes back as it was stored.
uint32_t ColorBytesToARGB(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
