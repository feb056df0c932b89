#pragma once

#include "Fulcra/Render/CShaderStatic.h"
#include "Fulcra/Render/SMaterialEffect.h"

// Unskinned geometry with one texture: "Tex1.fxc" when it receives shadows, else
// "Tex1_NoShadow.fxc"; "Shadow.fxc" in the shadow pass.
class CShader_Texture1DX : public CShaderStatic {
 public:
  CShader_Texture1DX(const char* name, CParser* reader, float version, bool shadow);
  ~CShader_Texture1DX() override;

  void Render() override;
  bool IsForCurrentPass() const override;

 private:
  SMaterialEffect m_Effect;
};
