/*
 * Fills the shared 3D triangle batch with white textured quads and draws it. Begin records the
 * texture, marks the batch open and empties g_Triangles3D; AddQuad appends six vertices per quad;
 * End checks the count and draws in 3D mode.
 */
#include "Fulcra/Render/CTriangle3D.h"

#include <initializer_list>

#include "Fulcra/Core/Error.h"

namespace {

TextureRecord* g_pTriangle3DTexture = nullptr;
const uint32_t kWhite = 0xFFFFFFFF;

}  // namespace

void TriBatch3D_Begin(TextureRecord* texture) {
  g_pTriangle3DTexture = texture;
  g_bBatchOpen = true;
  g_Triangles3D.Clear();
}

void TriBatch3D_AddQuad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3) {
  const Vector3* corners[4] = {&p0, &p1, &p2, &p3};
  const float kCorners[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  for (int corner : {0, 1, 2, 0, 2, 3}) {
    const Vector3& p = *corners[corner];
    g_Triangles3D.Add(SDeviceVertex{p.x, p.y, p.z, kWhite, kCorners[corner][0], kCorners[corner][1]});
  }
}

void TriBatch3D_End() {
  const uint32_t count = g_Triangles3D.GetCount();
  // A partial triangle is fatal: 7 vertices leave 1 over. An empty batch passes this test, since 0
  // % 3 is 0, and is caught on the next line.
  if (count % 3 != 0) FATAL("Not enough tri points:%d", static_cast<int>(count));
  if (count == 0) FATAL("No vertices were added.");
  DrawTriangleBatch(g_pTriangle3DTexture, g_Triangles3D, false);
}
