#pragma once

#include "Fulcra/Render/CShaderSkin.h"
#include "Fulcra/Render/SEffectPass.h"

struct SFxConstant;
struct SFxSampler;

// Skinned geometry with one texture on devices without pixel shaders 2.0: the vertex program
// of "Tex1Skin_NoShadow.fxc"'s "VS_Only" technique lights the vertices, texture stage 0 does
// the pixels.
class CShader_Texture1SkinFixed_Dx : public CShaderSkin {
 public:
  CShader_Texture1SkinFixed_Dx(const char* name, CParser* reader, float version);
  ~CShader_Texture1SkinFixed_Dx() override;

  void Render() override;

 private:
  SEffectPass m_Effect;
  const SFxConstant* m_pWorldViewProj;
  SLightParameters m_Lights;
};
