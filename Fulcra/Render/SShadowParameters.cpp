/*
 * Sets up shadows for material effects. The caster loads its own effect and remembers the
 * shadow-map pass, so it can later compare that pass with the active one. The receiver looks up
 * its constants in the material's own pass and, at draw time, uploads the global shadow map's
 * light matrix, texture and shadow alpha. Both read the shared g_ShadowMap.
 */
#include "Fulcra/Render/SShadowParameters.h"

#include "Fulcra/Render/CCompiledFx.h"
#include "Fulcra/Render/RenderPass.h"
#include "Fulcra/Render/SMaterialBody.h"

namespace {

const float kShadowAlpha = 0.75f;

}  // namespace

void SShadowCaster::Load(const char* fileName) {
  m_Effect.Load(fileName);
  const SFxPass& pass = *m_Effect.m_pPass;
  m_pLightView = CCompiledFx::FindVertexConstant(pass, "mxLightView");
  m_pBones = CCompiledFx::FindVertexConstant(pass, "mxBone");
  m_pDiffuse = CCompiledFx::FindSampler(pass, "SamplerDiffuse");
  // The pass is looked up once here; if it is not found then, it stays null and this caster never
  // reports the shadow pass as active.
  m_pShadowPass = FindShadowMapPass();
}

void SShadowCaster::Release() { m_Effect.Release(); }

// The null check keeps a missing shadow pass from matching a null active pass when no pass is
// running.
bool SShadowCaster::IsShadowPassActive() const { return m_pShadowPass && GetActivePass() == m_pShadowPass; }

void SShadowCaster::Render(const SMaterialBody& body) const {
  CCompiledFx::ApplyPass(*m_Effect.m_pPass);
  body.ApplySamplerStates(0);
  // Only the light matrix is set here; m_pBones is looked up in Load but not set.
  CCompiledFx::SetVertexMatrix(m_pLightView, g_ShadowMap.m_LightMatrix);
  CCompiledFx::SetSamplerTexture(m_pDiffuse, body.m_pDiffuse);
}

void SShadowReceiver::Find(const SFxPass& pass) {
  m_pLightView = CCompiledFx::FindVertexConstant(pass, "mxLightView");
  m_pShadowAlpha = CCompiledFx::FindPixelConstant(pass, "nShadowAlpha");
  m_pShadowMap = CCompiledFx::FindSampler(pass, "SamplerShadowMap");
}

// Without a shadow map the sampler reads black, which would shade everything: nothing is
// shaded then.
void SShadowReceiver::Upload() const {
  CCompiledFx::SetVertexMatrix(m_pLightView, g_ShadowMap.m_LightMatrix);
  CCompiledFx::SetSamplerTexture(m_pShadowMap, g_ShadowMap.m_pTexture);
  // This is the only place the alpha is chosen: 0.75 with a shadow map and 0 without one.
  CCompiledFx::SetPixelScalar(m_pShadowAlpha, g_ShadowMap.m_pTexture ? kShadowAlpha : 0.0f);
}
