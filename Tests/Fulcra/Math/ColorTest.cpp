/*
 * Checks conversion to packed 32-bit ARGB: float channels are clamped to 0..1, scaled by 255 and
 * rounded half up, while byte channels come back exactly.
 */
#include <gtest/gtest.h>

#include "Fulcra/Math/Color.h"

TEST(Color, ClampsRoundsHalfUpAndPacksARGB) {
  const struct {
    Vector4 colour;
    uint32_t argb;
  } kCases[] = {
      {{1.0f, 0.5f, 0.0f, 2.0f}, 0xFFFF8000},  // alpha clamped, 127.5 rounds to 128
      {{0, 0, 1, 0}, 0x000000FF},
      {{-1, 0.2f, 0.998f, 0.5f}, 0x800033FE},  // 51.0 and 254.49 round to 51 and 254
      {{0.25f, 0.75f, 1.5f, 1}, 0xFF40BFFF},   // 63.75 and 191.25
  };
  // A Vector4 is red, green, blue, alpha and packs as alpha, red, green, blue from the top byte,
  // so {1, 0.5, 0, 2} gives FF, FF, 80, 00.
  for (const auto& c : kCases) EXPECT_EQ(ColorToARGB(c.colour), c.argb) << std::hex << c.argb;
}

TEST(Color, StoredBytesComeBackExactly) {
  for (uint32_t byte = 0; byte < 256; ++byte) {
    const uint8_t b = static_cast<uint8_t>(byte), other = static_cast<uint8_t>(255 - byte);
    EXPECT_EQ(ColorBytesToARGB(b, other, b, other), other << 24 | b << 16 | other << 8 | b) << byte;
  }
}
