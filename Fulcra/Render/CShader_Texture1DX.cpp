/*
 * Ties one SMaterialEffect to the static layout: loaded by the constructor, released by the
 * destructor, and applied with the material body and the shared static declarations on each
 * Render.
 */
#include "Fulcra/Render/CShader_Texture1DX.h"

CShader_Texture1DX::CShader_Texture1DX(const char* name, CParser* reader, float version, bool shadow)
    : CShaderStatic(name, reader, version) {
  m_Effect.Load(shadow ? "Tex1.fxc" : "Tex1_NoShadow.fxc", "Shadow.fxc");
}

CShader_Texture1DX::~CShader_Texture1DX() { m_Effect.Release(); }

void CShader_Texture1DX::Render() { m_Effect.Apply(m_Body, s_Declarations); }

bool CShader_Texture1DX::IsForCurrentPass() const { return m_Effect.IsForCurrentPass(); }
