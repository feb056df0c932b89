#pragma once

#include "Fulcra/Render/CShaderSkin.h"
#include "Fulcra/Render/SMaterialEffect.h"

// Skinned geometry with one texture, lit by the global lights: "Tex1Skin.fxc" when it
// receives shadows, else "Tex1Skin_NoShadow.fxc"; "ShadowSkin.fxc" in the shadow pass.
class CShader_Texture1SkinDX : public CShaderSkin {
 public:
  CShader_Texture1SkinDX(const char* name, CParser* reader, float version, bool shadow);
  ~CShader_Texture1SkinDX() override;

  void Render() override;
  bool IsForCurrentPass() const override;

 protected:
  // For the environment-mapped class, which draws the same way with more parameters.
  CShader_Texture1SkinDX(const char* name, CParser* reader, float version, bool shadow, bool environment);
  // True in the shadow pass, where nothing more is set.
  bool RenderCommon();

  SMaterialEffect m_Effect;

 private:
  const SFxConstant* m_pBones;
  SLightParameters m_Lights;
};
