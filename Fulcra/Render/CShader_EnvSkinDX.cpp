/*
 * Adds an environment map to the skinned one-texture material: the constructor finds the
 * environment constants in its effect's pass, and Render sets them after the common skinned setup.
 */
#include "Fulcra/Render/CShader_EnvSkinDX.h"

#include "Fulcra/Render/CCompiledFx.h"
#include "Fulcra/Render/RenderMatrices.h"

CShader_EnvSkinDX::CShader_EnvSkinDX(const char* name, CParser* reader, float version, bool shadow)
    : CShader_Texture1SkinDX(name, reader, version, shadow, true) {
  const SFxPass& pass = m_Effect.GetPass();
  m_pTexGen = CCompiledFx::FindVertexConstant(pass, "mxTexGen");
  m_pBlendFactor = CCompiledFx::FindPixelConstant(pass, "nBlendFactor");
  m_pEnvironment = CCompiledFx::FindSampler(pass, "SamplerEnv");
}

void CShader_EnvSkinDX::Render() {
  // When RenderCommon returns true, the environment constants are not touched.
  if (RenderCommon()) return;
  CCompiledFx::SetSamplerTexture(m_pEnvironment, m_Body.m_pEnvironment);
  CCompiledFx::SetPixelScalar(m_pBlendFactor, m_Body.m_fEnvironmentBlend);
  CCompiledFx::SetVertexMatrix(m_pTexGen, GetEnvironmentTextureMatrix());
}
