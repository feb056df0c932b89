#pragma once

#include "Fulcra/Render/CShaderStatic.h"
#include "Fulcra/Render/SEffectPass.h"

struct SFxConstant;
struct SFxSampler;

// Unskinned geometry with one texture on devices without pixel shaders 2.0: the vertex program
// of "Tex1_NoShadow.fxc"'s "VS_Only" technique, and texture stage 0 for the pixels.
class CShader_Texture1Fixed_DX : public CShaderStatic {
 public:
  CShader_Texture1Fixed_DX(const char* name, CParser* reader, float version);
  ~CShader_Texture1Fixed_DX() override;

  void Render() override;

 private:
  SEffectPass m_Effect;
  const SFxConstant* m_pWorldViewProj;
};
