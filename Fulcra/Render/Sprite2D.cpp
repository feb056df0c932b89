/*
 * Draws textured 2D quads, singly or in a batch. DrawSpriteQuad builds four vertices sharing one
 * packed colour and draws them in 2D mode. The batch functions collect points into the shared
 * point list between Sprite2D_Begin and Sprite2D_End, then draw each pair as one quad with the
 * texture passed to Begin. Begin must come first, and End needs a non-zero, even number of points.
 */
#include "Fulcra/Render/Sprite2D.h"

#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/RenderStates.h"

namespace {

TextureRecord* g_pSpriteTexture = nullptr;

// Bytes 8, 75, 32, 64 in memory order (blue, green, red, alpha).
const uint32_t kPointColor = 0x40204B08;

}  // namespace

void DrawSpriteQuad(TextureRecord* texture, const SSpriteSampling& sampling, float left, float top, float leftU,
                    float topV, float right, float bottom, float rightU, float bottomV, uint8_t red, uint8_t green,
                    uint8_t blue, uint8_t alpha) {
  const uint32_t color = PackDoubledColor(red, green, blue, alpha);
  // The corners run top-left, top-right, bottom-right, bottom-left around the quad, each with its
  // own texture coordinates.
  const SDeviceVertex quad[4] = {
      {left, top, 0, color, leftU, topV},
      {right, top, 0, color, rightU, topV},
      {right, bottom, 0, color, rightU, bottomV},
      {left, bottom, 0, color, leftU, bottomV},
  };
  SetTexture(texture);
  // Wrapping is chosen separately for each axis; an axis that is not wrapped is clamped.
  SetTextureAddress(sampling.m_bWrapU ? ADDRESS_WRAP : ADDRESS_CLAMP, sampling.m_bWrapV ? ADDRESS_WRAP : ADDRESS_CLAMP);
  Set2DMode(true);
  DrawUserPrimitives(quad, PRIMITIVE_QUADS, 4);
}

void DrawSpriteRect(TextureRecord* texture, float x, float y, float width, float height, uint8_t red, uint8_t green,
                    uint8_t blue, uint8_t alpha) {
  // The UVs span 0..1, so the whole texture covers the rectangle once.
  DrawSpriteQuad(texture, g_DefaultSpriteSampling, x, y, 0, 0, x + width, y + height, 1, 1, red, green, blue, alpha);
}

void Sprite2D_Begin(TextureRecord* texture) {
  g_pSpriteTexture = texture;
  g_bBatchOpen = true;
  g_SpritePoints.Clear();
  // Clearing first drops points left from an earlier batch; the reserve only sets the starting
  // capacity.
  g_SpritePoints.Reserve(kBatchGrowStep);
}

void Sprite2D_AddPoint(float x, float y) { g_SpritePoints.Add(SDeviceVertex{x, y, 0, kPointColor, 0, 0}); }

void Sprite2D_AddRect(const SPoint2D& first, const SPoint2D& second) {
  Sprite2D_AddPoint(first.x, first.y);
  Sprite2D_AddPoint(second.x, second.y);
}

void Sprite2D_End() {
  const uint32_t count = g_SpritePoints.GetCount();
  // An empty batch or an unpaired last point is fatal, for example 3 points.
  if (count == 0 || count % 2 != 0) FATAL("Not enough sprite points:%d", static_cast<int>(count));
  MarkAllStatesDirty();
  CullOff();
  for (uint32_t i = 0; i < count; i += 2) {
    const SDeviceVertex& a = g_SpritePoints[i];
    const SDeviceVertex& b = g_SpritePoints[i + 1];
    // The stored colour is split by bit position (red 16..23, green 8..15, blue 0..7, alpha
    // 24..31) and repacked by DrawSpriteQuad.
    DrawSpriteQuad(g_pSpriteTexture, g_DefaultSpriteSampling, a.x, a.y, a.u, a.v, b.x, b.y, b.u, b.v,
                   uint8_t(a.nColor >> 16), uint8_t(a.nColor >> 8), uint8_t(a.nColor), uint8_t(a.nColor >> 24));
  }
  // The 2D-state flag and the open-batch flag are cleared only after every quad is drawn.
  g_RenderStates.m_b2DStateChanged = false;
  g_bBatchOpen = false;
}
