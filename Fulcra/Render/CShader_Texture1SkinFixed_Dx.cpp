/*
 * Loads a single pass of "Tex1Skin_NoShadow.fxc" and finds its world-view-projection, bone and
 * light constants once. Render then applies that pass, binds the diffuse texture and its sampler
 * states to stage 0, sets the matrix and lights, and selects the full vertex declaration.
 */
#include "Fulcra/Render/CShader_Texture1SkinFixed_Dx.h"

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CCompiledFx.h"
#include "Fulcra/Render/CShaderUtilsDx.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"

CShader_Texture1SkinFixed_Dx::CShader_Texture1SkinFixed_Dx(const char* name, CParser* reader, float version)
    : CShaderSkin(name, reader, version, false) {
  m_Effect.Load("Tex1Skin_NoShadow.fxc", true);
  const SFxPass& pass = *m_Effect.m_pPass;
  m_pWorldViewProj = CCompiledFx::FindVertexConstant(pass, "mxWorldViewProj");
  // With no separate shadow pass, the bone constant goes straight into m_pActiveBones and never
  // changes.
  m_pActiveBones = CCompiledFx::FindVertexConstant(pass, "mxBone");
  m_Lights.Find(pass);
}

CShader_Texture1SkinFixed_Dx::~CShader_Texture1SkinFixed_Dx() { m_Effect.Release(); }

void CShader_Texture1SkinFixed_Dx::Render() {
  MarkAllStatesDirty();
  CCompiledFx::ApplyPass(*m_Effect.m_pPass);
  m_Body.ApplySamplerStates(0);
  SetDeviceTexture(0, m_Body.m_pDiffuse);
  CCompiledFx::SetVertexMatrix(m_pWorldViewProj, GetWorldViewProjection());
  m_Lights.Upload();
  g_pDevice->SetVertexDeclaration(s_Declarations.GetFull());
}
