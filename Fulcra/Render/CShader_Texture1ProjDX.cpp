/*
 * Draws unskinned geometry with a diffuse texture plus a projected texture, in its own 24-byte
 * layout of position, colour, u and v. The constructor reads the body, loads "Tex1Proj.fx" and
 * finds its constants and samplers; Render applies the pass and uploads the matrices on every
 * draw. Geometry either comes from vertices written one by one or, through ReadGeometry, from the
 * asset cache as a triangle list already in this layout.
 */
#include "Fulcra/Render/CShader_Texture1ProjDX.h"

#include <cstring>
#include <vector>

#include "Fulcra/Core/CAssetCache.h"
#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CCompiledFx.h"
#include "Fulcra/Render/CResource_VertexBuffer.h"
#include "Fulcra/Render/ModelVertex.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/ShaderLighting.h"

using namespace Platform::Gfx;

namespace {

// Colour comes before u and v here, unlike in the static and skinned layouts.
struct SProjectedVertex {
  float m_afPosition[3];
  uint32_t m_nColor;
  float m_fU;
  float m_fV;
};
static_assert(sizeof(SProjectedVertex) == CShader_Texture1ProjDX::kVertexSize);

}  // namespace

CShader_Texture1ProjDX::CShader_Texture1ProjDX(const char* name, CParser* reader, float version, bool wrap)
    : CShader(name, kVertexFormat, kVertexSize), m_bWrap(wrap) {
  // Without a reader the body stays as constructed, but its textures are still loaded by name.
  if (reader) m_Body.Read(*reader, version, false);
  m_Body.LoadTextures(name);
  m_Effect.Load("Tex1Proj.fx");
  const SFxPass& pass = *m_Effect.m_pPass;
  m_pWorldViewProj = CCompiledFx::FindVertexConstant(pass, "mxWorldViewProj");
  m_pWorld = CCompiledFx::FindVertexConstant(pass, "mxWorld");
  m_pTexGen = CCompiledFx::FindVertexConstant(pass, "mxTexGen");
  m_pDiffuse = CCompiledFx::FindSampler(pass, "SamplerDiffuse");
  m_pProjected = CCompiledFx::FindSampler(pass, "SamplerProject");
}

CShader_Texture1ProjDX::~CShader_Texture1ProjDX() {
  m_Effect.Release();
  m_Body.ReleaseTextures();
}

void CShader_Texture1ProjDX::SetGeometryData(SShaderGeometry* geometry, const SModelVertex& vertex) {
  // Alpha is forced to 255 whatever the source colour.
  SProjectedVertex written = {
      {vertex.m_Position.x, vertex.m_Position.y, vertex.m_Position.z}, vertex.m_nColor | 0xFF000000u, 0, 0};
  m_Body.Transform(vertex.m_fU, vertex.m_fV, written.m_fU, written.m_fV);
  memcpy(NextVertex(geometry), &written, sizeof(written));
}

SShaderGeometry* CShader_Texture1ProjDX::ReadGeometry() {
  CAssetCache* cache = CAssetCache::Get();
  // With no cache, or no entry waiting in it, nothing is read and the result is nullptr.
  if (!cache || !cache->HasEntry()) return nullptr;
  // The entry holds a vertex count followed by count times 24 bytes of vertices; the product is
  // taken in 64 bits so a large count cannot wrap.
  const uint32_t count = cache->ReadU32();
  std::vector<uint8_t> vertices = cache->ReadByteArray(uint64_t{count} * kVertexSize);
  CResource_VertexBuffer* buffer =
      CreateVertexBufferResource(vertices.data(), kFVF, static_cast<uint32_t>(vertices.size()));
  // The bytes go straight into a vertex buffer, and the count is read as a triangle list, so 9
  // vertices give 3 triangles.
  return new SShaderGeometry{nullptr, count, nullptr, PT_TRIANGLELIST, buffer, count, count / 3, 0};
}

void CShader_Texture1ProjDX::Render() {
  MarkAllStatesDirty();
  AlphaTestOff();
  CCompiledFx::ApplyPass(*m_Effect.m_pPass);
  m_Body.ApplySamplerStates(0);
  // The projected sampler wraps or clamps according to the constructor's flag; if the effect has
  // no such sampler, this step is skipped.
  if (m_pProjected) {
    const uint32_t address = m_bWrap ? TADDRESS_WRAP : TADDRESS_CLAMP;
    g_pDevice->SetSamplerState(m_pProjected->m_nRegister, SAMP_ADDRESSU, address);
    g_pDevice->SetSamplerState(m_pProjected->m_nRegister, SAMP_ADDRESSV, address);
  }
  // Stage 0 multiplies the texture by the vertex colour, for both colour and alpha.
  g_pDevice->SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
  g_pDevice->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
  g_pDevice->SetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
  g_pDevice->SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
  g_pDevice->SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
  g_pDevice->SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
  CCompiledFx::SetVertexMatrix(m_pWorldViewProj, GetWorldViewProjection());
  const Matrix4& world = GetWorldMatrix();
  CCompiledFx::SetVertexMatrix(m_pWorld, world);
  Matrix4 texGen;
  // Combines the world matrix and the projector matrix into the single mxTexGen matrix.
  MatrixMultiply(texGen, world, GetProjectorMatrix());
  CCompiledFx::SetVertexMatrix(m_pTexGen, texGen);
  CCompiledFx::SetSamplerTexture(m_pDiffuse, m_Body.m_pDiffuse);
  CCompiledFx::SetSamplerTexture(m_pProjected, GetProjectedTexture());
  // A fixed-function vertex format is set here instead of a vertex declaration.
  g_pDevice->SetFVF(kFVF);
}
