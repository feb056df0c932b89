/*
 * Packs colours into A8R8G8B8 words: each float component is clamped to 0..1, scaled to 0..255 and
 * rounded to the nearest byte.
 */
#include "Fulcra/Math/Color.h"

#include "Fulcra/Math/Scalar.h"

namespace {

// Example: 0.5 gives 0.5 * 255 + 0.5 = 128.0, which truncates to 128.
uint32_t ToByte(float component) { return static_cast<uint32_t>(Clamp(component, 0, 1) * 255 + 0.5f); }

}  // namespace

uint32_t ColorToARGB(const Vector4& colour) {
  return ToByte(colour.w) << 24 | ToByte(colour.x) << 16 | ToByte(colour.y) << 8 | ToByte(colour.z);
}

uint32_t ColorBytesToARGB(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  const float kByte = 1.0f / 255;
  return ColorToARGB({red * kByte, green * kByte, blue * kByte, alpha * kByte});
}
