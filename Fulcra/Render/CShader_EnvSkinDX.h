#pragma once

#include "Fulcra/Render/CShader_Texture1SkinDX.h"

struct SFxConstant;
struct SFxSampler;

// Skinned geometry whose texture is blended towards an environment map by the material's blend
// factor: "EnvSkin.fxc" when it receives shadows, else "EnvSkin_NoShadow.fxc".
class CShader_EnvSkinDX : public CShader_Texture1SkinDX {
 public:
  CShader_EnvSkinDX(const char* name, CParser* reader, float version, bool shadow);

  void Render() override;

 private:
  const SFxConstant* m_pTexGen;
  const SFxConstant* m_pBlendFactor;
  const SFxSampler* m_pEnvironment;
};
