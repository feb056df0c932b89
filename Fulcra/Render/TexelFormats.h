#pragma once

#include <cstddef>
#include <cstdint>

// Conversions into the device's texel order: bytes B, G, R, A in memory.

// Copies 4-byte texels, exchanging the first and third byte of each (RGBA <-> BGRA).
void CopySwappingRedBlue(uint8_t* destination, const uint8_t* source, size_t count);

// Each texel is palette[index]; the palette holds 256 BGRA colours.
void ExpandPalette(uint8_t* destination, const uint8_t* indices, size_t count, const uint32_t palette[256]);

// Each texel from one 5-6-5 value: red in bits 11..15, green in 5..10, blue in 0..4.
void ExpandRGB565(uint8_t* destination, const uint16_t* values, size_t count);
