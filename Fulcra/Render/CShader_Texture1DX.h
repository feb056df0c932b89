#pragma once

#include "Fulcra/Render/CShaderStatic.h"
#include "Fulcra/Render/SEffectPass.h"
#include "Fulcra/Render/SShadowParameters.h"

struct SFxConstant;
struct SFxSampler;

// Unskinned geometry with one texture: "Tex1.fxc" when it receives shadows, else
// "Tex1_NoShadow.fxc"; "Shadow.fxc" in the shadow pass.
class CShader_Texture1DX : public CShaderStatic {
 public:
  CShader_Texture1DX(const char* name, CParser* reader, float version, bool shadow);
  ~CShader_Texture1DX() override;

  void Render() override;
  bool IsForCurrentPass() const override;

 private:
  SEffectPass m_Effect;
  const SFxConstant* m_pWorldViewProj;
  const SFxSampler* m_pDiffuse;
  SShadowReceiver m_Receiver;
  SShadowCaster m_Caster;
};
