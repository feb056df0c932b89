/*
 * Keeps its own copy of a triangle list's vertices, which it owns and frees. While its draw flag
 * is set, it draws that copy with its texture in 2D mode, using the sprite address modes.
 */
#include "Fulcra/Render/CGPTri2D.h"

#include <algorithm>

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/PrimitiveBatch.h"
#include "Fulcra/Render/RenderStates.h"

CGPTri2D::CGPTri2D(const SDeviceVertex* vertices, uint32_t vertexCount, TextureRecord* texture)
    : m_nVertexCount(vertexCount), m_pVertices(new SDeviceVertex[vertexCount]), m_pTexture(texture), m_bDraw(true) {
  // The caller's array is copied, so it can be freed as soon as construction is done.
  std::copy(vertices, vertices + vertexCount, m_pVertices);
}

CGPTri2D::~CGPTri2D() { delete[] m_pVertices; }

void CGPTri2D::Draw() {
  // While the flag is clear, Draw changes no device state at all.
  if (!m_bDraw) return;
  SetTexture(m_pTexture);
  Set2DMode(true);
  SetTextureAddress(g_nSpriteAddressU, g_nSpriteAddressV);
  uint32_t triangles = m_nVertexCount;
  PrepareDraw(PRIMITIVE_TRIANGLES, triangles);
  g_pDevice->DrawPrimitiveUP(Platform::Gfx::PT_TRIANGLELIST, triangles, m_pVertices, sizeof(SDeviceVertex));
}
