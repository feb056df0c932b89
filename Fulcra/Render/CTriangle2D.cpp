/*
 * Collects screen-space triangles for one texture in the shared g_Triangles2D list and draws them
 * in a single call. Calls run in order: Begin sets the texture and empties the list, Reserve
 * optionally grows it, the Add calls append vertices, and End draws them.
 */
#include "Fulcra/Render/CTriangle2D.h"

#include <initializer_list>

#include "Fulcra/Core/Error.h"

namespace {

TextureRecord* g_pTriangle2DTexture = nullptr;
const uint32_t kReservedVertices = 300;

void AddQuad(uint32_t color, const SPoint2D (&p)[4], bool textured) {
  const float kCorners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // Two triangles, 0-1-2 and 0-2-3, with corners mapped to u, v of (0,0), (0,1), (1,1) and (1,0);
  // untextured quads get 0, 0 for every corner.
  for (int corner : {0, 1, 2, 0, 2, 3}) {
    const float u = textured ? kCorners[corner][0] : 0, v = textured ? kCorners[corner][1] : 0;
    g_Triangles2D.Add(SDeviceVertex{p[corner].x, p[corner].y, 0, color, u, v});
  }
}

}  // namespace

void TriBatch2D_Begin(TextureRecord* texture) {
  g_pTriangle2DTexture = texture;
  g_bBatchOpen = true;
  g_Triangles2D.Clear();
}

void TriBatch2D_Reserve() {
  // Grows the list only when it holds 300 vertices or fewer. It also empties the list, so call it
  // before adding anything.
  if (g_Triangles2D.GetCapacity() <= kReservedVertices) g_Triangles2D.Reserve(kBatchGrowStep + kReservedVertices);
  g_Triangles2D.Clear();
}

void TriBatch2D_AddQuad(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, const SPoint2D& p0, const SPoint2D& p1,
                        const SPoint2D& p2, const SPoint2D& p3) {
  AddQuad(PackDoubledColor(red, green, blue, alpha), {p0, p1, p2, p3}, true);
}

void TriBatch2D_AddQuadFlat(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, const SPoint2D& p0,
                            const SPoint2D& p1, const SPoint2D& p2, const SPoint2D& p3) {
  AddQuad(PackDoubledColor(red, green, blue, alpha), {p0, p1, p2, p3}, false);
}

void TriBatch2D_AddVertex(uint8_t red, uint8_t green, uint8_t blue, float x, float y) {
  // Alpha is passed as 128, and AddVertexUV passes 128 for each colour channel.
  g_Triangles2D.Add(SDeviceVertex{x, y, 0, PackDoubledColor(red, green, blue, 128), 0, 0});
}

void TriBatch2D_AddVertexUV(uint8_t alpha, float u, float v, float x, float y) {
  g_Triangles2D.Add(SDeviceVertex{x, y, 0, PackDoubledColor(128, 128, 128, alpha), u, v});
}

void TriBatch2D_End() {
  const uint32_t count = g_Triangles2D.GetCount();
  // The vertex count must be a nonzero multiple of three, so 7 vertices is fatal.
  if (count == 0 || count % 3 != 0) FATAL("Not enough tri points:%d", static_cast<int>(count));
  DrawTriangleBatch(g_pTriangle2DTexture, g_Triangles2D, true);
}
