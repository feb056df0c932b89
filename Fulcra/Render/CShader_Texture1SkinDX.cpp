#include "Fulcra/Render/CShader_Texture1SkinDX.h"

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CCompiledFx.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"

CShader_Texture1SkinDX::CShader_Texture1SkinDX(const char* name, CParser* reader, float version, bool shadow)
    : CShader_Texture1SkinDX(name, reader, version, shadow, false) {}

CShader_Texture1SkinDX::CShader_Texture1SkinDX(const char* name, CParser* reader, float version, bool shadow,
                                               bool environment)
    : CShaderSkin(name, reader, version, environment) {
  if (environment) {
    m_Effect.Load(shadow ? "EnvSkin.fxc" : "EnvSkin_NoShadow.fxc");
  } else {
    m_Effect.Load(shadow ? "Tex1Skin.fxc" : "Tex1Skin_NoShadow.fxc");
  }
  const SFxPass& pass = *m_Effect.m_pPass;
  m_pWorldViewProj = CCompiledFx::FindVertexConstant(pass, "mxWorldViewProj");
  m_pBones = CCompiledFx::FindVertexConstant(pass, "mxBone");
  m_pDiffuse = CCompiledFx::FindSampler(pass, "SamplerDiffuse");
  m_Lights.Find(pass);
  m_Receiver.Find(pass);
  m_Caster.Load("ShadowSkin.fxc");
}

CShader_Texture1SkinDX::~CShader_Texture1SkinDX() {
  m_Effect.Release();
  m_Caster.Release();
}

void CShader_Texture1SkinDX::Render() { RenderCommon(); }

bool CShader_Texture1SkinDX::RenderCommon() {
  MarkAllStatesDirty();
  if (m_Caster.IsShadowPassActive()) {
    m_Caster.Render(m_Body);
    m_pActiveBones = m_Caster.m_pBones;
    g_pDevice->SetVertexDeclaration(s_Declarations.GetShadow());
    return true;
  }
  CCompiledFx::ApplyPass(*m_Effect.m_pPass);
  m_Body.ApplySamplerStates(0);
  m_Receiver.SetSamplerStates();
  CCompiledFx::SetVertexMatrix(m_pWorldViewProj, GetWorldViewProjection());
  CCompiledFx::SetSamplerTexture(m_pDiffuse, m_Body.m_pDiffuse);
  m_Lights.Upload();
  m_Receiver.Upload();
  m_pActiveBones = m_pBones;
  g_pDevice->SetVertexDeclaration(s_Declarations.GetFull());
  return false;
}

bool CShader_Texture1SkinDX::IsForCurrentPass() const {
  return CShader::IsForCurrentPass() || m_Caster.IsShadowPassActive();
}
