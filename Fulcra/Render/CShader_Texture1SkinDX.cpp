/*
 * Chooses one of four compiled effects from the shadow and environment flags, with
 * "ShadowSkin.fxc" as the shadow-pass effect, and looks up its bone and light constants once. Each
 * Render applies the effect, then chooses which bone constant is active for that pass.
 */
#include "Fulcra/Render/CShader_Texture1SkinDX.h"

#include "Fulcra/Render/CCompiledFx.h"

namespace {

const char* EffectFile(bool shadow, bool environment) {
  if (environment) return shadow ? "EnvSkin.fxc" : "EnvSkin_NoShadow.fxc";
  return shadow ? "Tex1Skin.fxc" : "Tex1Skin_NoShadow.fxc";
}

}  // namespace

CShader_Texture1SkinDX::CShader_Texture1SkinDX(const char* name, CParser* reader, float version, bool shadow)
    : CShader_Texture1SkinDX(name, reader, version, shadow, false) {}

CShader_Texture1SkinDX::CShader_Texture1SkinDX(const char* name, CParser* reader, float version, bool shadow,
                                               bool environment)
    : CShaderSkin(name, reader, version, environment) {
  m_Effect.Load(EffectFile(shadow, environment), "ShadowSkin.fxc");
  m_pBones = CCompiledFx::FindVertexConstant(m_Effect.GetPass(), "mxBone");
  m_Lights.Find(m_Effect.GetPass());
}

CShader_Texture1SkinDX::~CShader_Texture1SkinDX() { m_Effect.Release(); }

void CShader_Texture1SkinDX::Render() { RenderCommon(); }

bool CShader_Texture1SkinDX::RenderCommon() {
  const bool shadowPass = m_Effect.Apply(m_Body, s_Declarations);
  // The shadow pass runs the caster's own program, so its bone constant must be used instead of
  // the one found in the constructor. Lights are uploaded only outside the shadow pass.
  m_pActiveBones = shadowPass ? m_Effect.m_Caster.m_pBones : m_pBones;
  if (!shadowPass) m_Lights.Upload();
  return shadowPass;
}

bool CShader_Texture1SkinDX::IsForCurrentPass() const { return m_Effect.IsForCurrentPass(); }
