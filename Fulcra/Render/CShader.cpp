/*
 * Shared geometry handling for materials: CreateGeometry allocates a zeroed vertex array,
 * subclasses fill it one vertex at a time through NextVertex, FinishGeometry or CreateVertexBuffer
 * moves it into a vertex buffer resource and frees the array, Draw issues the draw, and
 * FreeGeometry deletes it all.
 */
#include "Fulcra/Render/CShader.h"

#include "Fulcra/Core/Error.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CResource_VertexBuffer.h"
#include "Fulcra/Render/CShaderUtilsDx.h"
#include "Fulcra/Render/RenderPass.h"

CShader::CShader(const char* name, uint32_t vertexFormat, uint32_t vertexSize)
    : m_szName(name), m_nVertexFormat(vertexFormat), m_nVertexSize(vertexSize) {}

CShader::~CShader() = default;

SShaderGeometry* CShader::CreateGeometry(uint32_t vertexCount, uint32_t kind) {
  const Platform::Gfx::PrimitiveType type = PrimitiveTypeOfKind(kind);
  // The () zeroes the vertices; the written, triangle and bone counts start at 0, and the identity
  // bone keeps kNoIdentityBone.
  return new SShaderGeometry{
      nullptr, vertexCount, new uint8_t[size_t{vertexCount} * m_nVertexSize](), type, nullptr, 0, 0, 0};
}

void CShader::FinishGeometry(SShaderGeometry* geometry) { CreateVertexBuffer(geometry, 0); }

void CShader::FreeGeometry(SShaderGeometry* geometry) {
  if (geometry->m_pVertexBuffer) DeleteDeviceResource(geometry->m_pVertexBuffer);
  delete[] geometry->m_pVertices;
  delete geometry;
}

bool CShader::IsForCurrentPass() const { return GetActivePass() == nullptr; }

uint8_t* CShader::NextVertex(SShaderGeometry* geometry) {
  // A finished geometry has no array left, so writing into it is fatal too.
  if (!geometry->m_pVertices || geometry->m_nWritten >= geometry->m_nVertexCount) {
    FATAL("Index exceeds supplied with DataInit");
  }
  return geometry->m_pVertices + size_t{geometry->m_nWritten++} * m_nVertexSize;
}

void CShader::CreateVertexBuffer(SShaderGeometry* geometry, uint32_t fvf) {
  geometry->m_pVertexBuffer =
      CreateVertexBufferResource(geometry->m_pVertices, fvf, geometry->m_nVertexCount * m_nVertexSize);
  geometry->m_nTriangleCount = TriangleCount(geometry->m_ePrimitiveType, geometry->m_nVertexCount);
  // The vertex buffer resource keeps its own copy, so the array can go.
  delete[] geometry->m_pVertices;
  geometry->m_pVertices = nullptr;
}

void CShader::Draw(const SShaderGeometry* geometry) const {
  if (geometry->m_nTriangleCount == 0) return;
  g_pDevice->SetStreamSource(0, geometry->m_pVertexBuffer->GetObject(), 0, m_nVertexSize);
  g_pDevice->DrawPrimitive(geometry->m_ePrimitiveType, 0, geometry->m_nTriangleCount);
}
