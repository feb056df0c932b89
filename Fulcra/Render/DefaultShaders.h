#pragma once

#include <cstdint>

#include "Fulcra/Render/CResource_Shader.h"

// What PrepareDraw makes current for a draw: the shaders and the first vertex-shader
// constant register of the 4-register transform. Our device always runs pixel shaders 2.0,
// so the pairs need no fixed-function texture-stage set-up.
struct SShaderPair {
  CResource_VertexShader* m_pVertexShader;
  CResource_PixelShader* m_pPixelShader;
  uint32_t m_nTransformRegister;
};

// The pixel-shader constant register both pairs scale the vertex colour by.
const uint32_t kColorScaleRegister = 0;

// The device layer's two pairs, from our own shader assembly: the textured pair modulates
// the scaled vertex colour by texture stage 0, the untextured one draws the scaled colour.
SShaderPair* CreateDefaultShaderPair(bool textured);
void DeleteDefaultShaderPair(SShaderPair* pair);
