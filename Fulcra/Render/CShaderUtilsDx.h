#pragma once

#include <cstdint>

#include "Platform/Gfx/Device.h"

// The materials' geometry kinds: 0 strip, 1 fan, 2 list; any other is fatal.
Platform::Gfx::PrimitiveType PrimitiveTypeOfKind(uint32_t kind);
// Triangles drawn from that many vertices: a list uses them three at a time, strips and fans
// make one triangle per vertex after the first two.
uint32_t TriangleCount(Platform::Gfx::PrimitiveType type, uint32_t vertexCount);
// The three vertex indices of a triangle of a strip, fan or list, each facing the same way.
void TriangleCorners(Platform::Gfx::PrimitiveType type, uint32_t triangle, uint32_t (&corners)[3]);
// A float as a byte: clamped to 0..255, fractions dropped, NaN 0.
uint8_t FloatToByte(float value);

struct TextureRecord;
// Binds the texture (following its redirect; none unbinds) to a sampler.
void SetDeviceTexture(uint32_t sampler, TextureRecord* texture);
