#pragma once

#include "Fulcra/Render/CShader.h"
#include "Fulcra/Render/SEffectPass.h"
#include "Fulcra/Render/SMaterialBody.h"

class CParser;
struct SFxConstant;
struct SFxSampler;

// Unskinned geometry with one texture under the global projector ("Tex1Proj.fx"), in the fixed
// vertex format XYZ | DIFFUSE | TEX1: position, colour (alpha 255), u and v through the
// material's transform, 24 bytes a vertex. The projected texture wraps for "TexProjWrap" and
// clamps for "TexProj".
class CShader_Texture1ProjDX : public CShader {
 public:
  static const uint32_t kVertexFormat = 25;
  static const uint32_t kVertexSize = 24;
  static const uint32_t kFVF = Platform::Gfx::FVF_XYZ | Platform::Gfx::FVF_DIFFUSE | Platform::Gfx::FVF_TEX1;

  CShader_Texture1ProjDX(const char* name, CParser* reader, float version, bool wrap);
  ~CShader_Texture1ProjDX() override;

  void SetGeometryData(SShaderGeometry* geometry, const SModelVertex& vertex) override;
  void FinishGeometry(SShaderGeometry* geometry) override { CreateVertexBuffer(geometry, kFVF); }
  // A triangle list from the open asset-cache entry: a u32 vertex count, then the vertices.
  // None when no entry is open (no cache file, or the cache disabled).
  SShaderGeometry* ReadGeometry() override;
  uint32_t GetMaxBonesPerBatch() const override { return 4; }
  void Render() override;
  void DrawGeometry(SShaderGeometry* geometry) override { Draw(geometry); }

  const SMaterialBody& GetBody() const { return m_Body; }

 private:
  SMaterialBody m_Body;
  bool m_bWrap;
  SEffectPass m_Effect;
  const SFxConstant* m_pWorldViewProj;
  const SFxConstant* m_pWorld;
  const SFxConstant* m_pTexGen;
  const SFxSampler* m_pDiffuse;
  const SFxSampler* m_pProjected;
};
