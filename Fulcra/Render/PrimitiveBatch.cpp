/*
 * Defines the state the primitive batches share: four vertex arrays, the open-batch flag and the
 * sprite texture address modes, which start as clamp. It also frees the arrays' storage and sets
 * viewports in 512ths of the screen frame. Its draw applies the texture, the 2D or 3D mode and the
 * sprite address modes, then closes the batch.
 */
#include "Fulcra/Render/PrimitiveBatch.h"

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/ScreenFrame.h"

const SSpriteSampling g_DefaultSpriteSampling = {};
CGrowArray<SDeviceVertex> g_SpritePoints(kBatchGrowStep);
CGrowArray<SDeviceVertex> g_Triangles2D(kBatchGrowStep);
CGrowArray<SDeviceVertex> g_Triangles3D(kBatchGrowStep);
CGrowArray<SDeviceVertex> g_Lines(kBatchGrowStep);
bool g_bBatchOpen = false;
uint32_t g_nSpriteAddressU = ADDRESS_CLAMP;
uint32_t g_nSpriteAddressV = ADDRESS_CLAMP;

void ResetSpriteAddressModes() { g_nSpriteAddressU = g_nSpriteAddressV = ADDRESS_CLAMP; }

void ReleasePrimitiveBatches() {
  for (CGrowArray<SDeviceVertex>* batch : {&g_SpritePoints, &g_Triangles2D, &g_Triangles3D, &g_Lines}) batch->Free();
}

void SetViewport512(int32_t left, int32_t right, int32_t top, int32_t bottom) {
  const SScreenFrame frame = GetScreenFrame();
  // These are 64-bit so width x left can't overflow. For example, a 1024-wide frame at x 0 with
  // left 128 and right 384 gives x 256 and width 512.
  const int64_t width = frame.m_nWidth, height = frame.m_nHeight;
  const Platform::Gfx::Viewport viewport = {static_cast<uint32_t>(frame.m_nX + width * left / 512),
                                            static_cast<uint32_t>(frame.m_nY + height * top / 512),
                                            static_cast<uint32_t>(width * (right - left) / 512),
                                            static_cast<uint32_t>(height * (bottom - top) / 512),
                                            0.0f,
                                            1.0f};
  g_pDevice->SetViewport(viewport);
}

void DrawTriangleBatch(TextureRecord* texture, const CGrowArray<SDeviceVertex>& vertices, bool mode2D) {
  SetTexture(texture);
  SRenderStateCache& cache = g_RenderStates;
  cache.m_bAddressDirty = cache.m_bFilterDirty = cache.m_bConstantsDirty = true;
  Set2DMode(mode2D);
  cache.m_pCurrentPair = nullptr;
  SetTextureAddress(g_nSpriteAddressU, g_nSpriteAddressV);
  // Drawing leaves the vertices in place; TriBatch3D_Begin is what empties g_Triangles3D.
  uint32_t triangles = vertices.GetCount();
  PrepareDraw(PRIMITIVE_TRIANGLES, triangles);
  g_pDevice->DrawPrimitiveUP(Platform::Gfx::PT_TRIANGLELIST, triangles, vertices.GetData(), sizeof(SDeviceVertex));
  g_bBatchOpen = false;
}
