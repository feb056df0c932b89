/*
 * Appends cached geometry: a material name with a length prefix and no NUL, a 32-bit vertex count,
 * and 24 bytes per vertex.
 */
#include "Tools/ContentBuilder/Writers/CachedGeometryWriter.h"

#include "Tools/ContentBuilder/Writers/ByteBuffer.h"

void AppendCacheString(std::vector<uint8_t>& out, const std::string& text) {
  // Only the low 16 bits of the length are written.
  AppendU16(out, static_cast<uint32_t>(text.size()));
  AppendBytes(out, text.data(), text.size());
}

void AppendCachedGeometry(std::vector<uint8_t>& out, const std::string& material,
                          const std::vector<SCachedVertex>& vertices) {
  AppendCacheString(out, material);
  AppendU32(out, static_cast<uint32_t>(vertices.size()));
  for (const SCachedVertex& vertex : vertices) {
    AppendFloats(out, vertex.position);
    // The colour goes out as one 32-bit little-endian word.
    AppendU32(out, vertex.color);
    AppendF32(out, vertex.u);
    AppendF32(out, vertex.v);
  }
}
