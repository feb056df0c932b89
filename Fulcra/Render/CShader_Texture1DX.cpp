#include "Fulcra/Render/CShader_Texture1DX.h"

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CCompiledFx.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"

CShader_Texture1DX::CShader_Texture1DX(const char* name, CParser* reader, float version, bool shadow)
    : CShaderStatic(name, reader, version) {
  m_Effect.Load(shadow ? "Tex1.fxc" : "Tex1_NoShadow.fxc");
  m_pWorldViewProj = CCompiledFx::FindVertexConstant(*m_Effect.m_pPass, "mxWorldViewProj");
  m_pDiffuse = CCompiledFx::FindSampler(*m_Effect.m_pPass, "SamplerDiffuse");
  m_Receiver.Find(*m_Effect.m_pPass);
  m_Caster.Load("Shadow.fxc");
}

CShader_Texture1DX::~CShader_Texture1DX() {
  m_Effect.Release();
  m_Caster.Release();
}

void CShader_Texture1DX::Render() {
  MarkAllStatesDirty();
  if (m_Caster.IsShadowPassActive()) {
    m_Caster.Render(m_Body);
    g_pDevice->SetVertexDeclaration(s_Declarations.GetShadow());
    return;
  }
  CCompiledFx::ApplyPass(*m_Effect.m_pPass);
  m_Body.ApplySamplerStates(0);
  m_Receiver.SetSamplerStates();
  CCompiledFx::SetVertexMatrix(m_pWorldViewProj, GetWorldViewProjection());
  CCompiledFx::SetSamplerTexture(m_pDiffuse, m_Body.m_pDiffuse);
  m_Receiver.Upload();
  g_pDevice->SetVertexDeclaration(s_Declarations.GetFull());
}

bool CShader_Texture1DX::IsForCurrentPass() const {
  return CShader::IsForCurrentPass() || m_Caster.IsShadowPassActive();
}
