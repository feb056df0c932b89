#pragma once

#include <cstdint>

#include "Fulcra/Math/Vector4.h"

// Packs a float colour (x red, y green, z blue, w alpha; each clamped to 0..1 and
// rounded half up) into A8R8G8B8: alpha in the high byte, blue in the low one.
uint32_t ColorToARGB(const Vector4& colour);
