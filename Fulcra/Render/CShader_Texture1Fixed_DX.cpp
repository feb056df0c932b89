/*
 * Draws static geometry with a vertex program only. The constructor loads the pass and finds its
 * transform constant. Render applies the pass, binds the diffuse texture to stage 0, uploads the
 * world-view-projection matrix and sets the full static declaration.
 */
#include "Fulcra/Render/CShader_Texture1Fixed_DX.h"

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CCompiledFx.h"
#include "Fulcra/Render/CShaderUtilsDx.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"

CShader_Texture1Fixed_DX::CShader_Texture1Fixed_DX(const char* name, CParser* reader, float version)
    : CShaderStatic(name, reader, version) {
  // The second argument picks the technique that has a vertex program only.
  m_Effect.Load("Tex1_NoShadow.fxc", true);
  m_pWorldViewProj = CCompiledFx::FindVertexConstant(*m_Effect.m_pPass, "mxWorldViewProj");
}

CShader_Texture1Fixed_DX::~CShader_Texture1Fixed_DX() { m_Effect.Release(); }

void CShader_Texture1Fixed_DX::Render() {
  MarkAllStatesDirty();
  CCompiledFx::ApplyPass(*m_Effect.m_pPass);
  m_Body.ApplySamplerStates(0);
  SetDeviceTexture(0, m_Body.m_pDiffuse);
  CCompiledFx::SetVertexMatrix(m_pWorldViewProj, GetWorldViewProjection());
  g_pDevice->SetVertexDeclaration(s_Declarations.GetFull());
}
