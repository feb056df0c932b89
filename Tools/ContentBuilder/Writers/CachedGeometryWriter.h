#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Geometry as the asset cache holds it for the cached forms of models and scenes: the
// material's name as a cache string (a 16-bit length and the characters), then the geometry as
// the projected-texture material class reads it (the vertex count, then position, colour and
// texture coordinates per vertex, a triangle list).
struct SCachedVertex {
  std::array<float, 3> position = {};
  uint32_t color = 0xFFFFFFFF;
  float u = 0;
  float v = 0;
};

void AppendCacheString(std::vector<uint8_t>& out, const std::string& text);
void AppendCachedGeometry(std::vector<uint8_t>& out, const std::string& material,
                          const std::vector<SCachedVertex>& vertices);
