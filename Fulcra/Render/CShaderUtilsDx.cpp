/*
 * Helpers shared by the shader classes: mapping material geometry kinds to device primitives,
 * counting triangles and indexing their corners, packing floats into bytes, and binding textures.
 */
#include "Fulcra/Render/CShaderUtilsDx.h"

#include "Fulcra/Core/Error.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/TextureRecord.h"

using namespace Platform::Gfx;

PrimitiveType PrimitiveTypeOfKind(uint32_t kind) {
  switch (kind) {
    case 0:
      return PT_TRIANGLESTRIP;
    case 1:
      return PT_TRIANGLEFAN;
    case 2:
      return PT_TRIANGLELIST;
  }
  FATAL("Unsupported primitive type");
}

uint32_t TriangleCount(PrimitiveType type, uint32_t vertexCount) {
  if (type == PT_TRIANGLELIST) return vertexCount / 3;
  // A strip or fan of 5 vertices gives 3 triangles; fewer than 3 vertices give none, which also
  // stops the unsigned subtraction from wrapping.
  return vertexCount < 3 ? 0 : vertexCount - 2;
}

void TriangleCorners(PrimitiveType type, uint32_t triangle, uint32_t (&corners)[3]) {
  if (type == PT_TRIANGLELIST) {
    // List triangle 2 uses vertices 6, 7 and 8.
    corners[0] = 3 * triangle, corners[1] = 3 * triangle + 1, corners[2] = 3 * triangle + 2;
  } else if (type == PT_TRIANGLEFAN) {
    // Fan triangle 2 uses vertices 0, 3 and 4, since every triangle shares the first vertex.
    corners[0] = 0, corners[1] = triangle + 1, corners[2] = triangle + 2;
  } else if (triangle % 2 == 0) {
    corners[0] = triangle, corners[1] = triangle + 1, corners[2] = triangle + 2;
  } else {
    // Every second triangle of a strip runs the other way round.
    corners[0] = triangle + 1, corners[1] = triangle, corners[2] = triangle + 2;
  }
}

uint8_t FloatToByte(float value) {
  // The negated test also sends NaN to 0, because every comparison with NaN is false.
  if (!(value > 0.0f)) return 0;
  return value >= 255.0f ? 255 : static_cast<uint8_t>(value);
}

void SetDeviceTexture(uint32_t sampler, TextureRecord* texture) {
  g_pDevice->SetTexture(sampler, texture ? ResolveTexture(texture)->GetTexture() : nullptr);
}
