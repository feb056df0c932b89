/*
 * Binds a shadow-capable material's effect and its caster effect. Load fills the effect's pass and
 * then looks up its transform constant, diffuse sampler and shadow-receiver parameters in it.
 * Apply then chooses by the active pass. In the shadow pass it hands the draw to the caster.
 * Otherwise it applies the effect with the body's sampler states, the diffuse texture and the
 * received shadow. Load must precede Apply, and Release frees both effects.
 */
#include "Fulcra/Render/SMaterialEffect.h"

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CCompiledFx.h"
#include "Fulcra/Render/CVertexDeclarationSet.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderPass.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/SMaterialBody.h"

using namespace Platform::Gfx;

namespace {

void ClampToNearestTexel(uint32_t sampler) {
  g_pDevice->SetSamplerState(sampler, SAMP_ADDRESSU, TADDRESS_CLAMP);
  g_pDevice->SetSamplerState(sampler, SAMP_ADDRESSV, TADDRESS_CLAMP);
  g_pDevice->SetSamplerState(sampler, SAMP_MINFILTER, TEXF_POINT);
  g_pDevice->SetSamplerState(sampler, SAMP_MAGFILTER, TEXF_POINT);
}

}  // namespace

void SMaterialEffect::Load(const char* fileName, const char* casterFileName) {
  m_Effect.Load(fileName);
  // These lookups read m_pPass, so they must come after m_Effect.Load has filled it.
  m_pWorldViewProj = CCompiledFx::FindVertexConstant(*m_Effect.m_pPass, "mxWorldViewProj");
  m_pDiffuse = CCompiledFx::FindSampler(*m_Effect.m_pPass, "SamplerDiffuse");
  m_Receiver.Find(*m_Effect.m_pPass);
  m_Caster.Load(casterFileName);
}

void SMaterialEffect::Release() {
  m_Effect.Release();
  m_Caster.Release();
}

// For example, with the shadow pass active this is true; with some other pass active it is false.
bool SMaterialEffect::IsForCurrentPass() const { return !GetActivePass() || m_Caster.IsShadowPassActive(); }

bool SMaterialEffect::Apply(const SMaterialBody& body, const CVertexDeclarationSet& declarations) const {
  MarkAllStatesDirty();
  // The shadow branch skips the world-view-projection, the receiver upload and the sampler
  // clamping. The caller learns from the true result that the shadow declaration is bound.
  if (m_Caster.IsShadowPassActive()) {
    m_Caster.Render(body);
    g_pDevice->SetVertexDeclaration(declarations.GetShadow());
    return true;
  }
  CCompiledFx::ApplyPass(*m_Effect.m_pPass);
  body.ApplySamplerStates(0);
  // Sampler 1 is set by every material, so none samples with what the one drawn before left
  // there; the shadow map's sampler too, wherever it lies.
  ClampToNearestTexel(1);
  // The shadow map's register is only known from the effect, so it is clamped only when the effect
  // has that sampler.
  if (m_Receiver.m_pShadowMap) ClampToNearestTexel(m_Receiver.m_pShadowMap->m_nRegister);
  CCompiledFx::SetVertexMatrix(m_pWorldViewProj, GetWorldViewProjection());
  CCompiledFx::SetSamplerTexture(m_pDiffuse, body.m_pDiffuse);
  m_Receiver.Upload();
  g_pDevice->SetVertexDeclaration(declarations.GetFull());
  return false;
}
