#pragma once

#include <cstdint>

#include "Platform/Gfx/Device.h"

class CParser;
struct TextureRecord;

// What the body of a ".mat" file sets up for every material class: the diffuse texture,
// sampler 0's addressing and filtering, the texture-coordinate transform and, for the
// environment-mapped class, the environment texture and its blend factor.
struct SMaterialBody {
  static const uint32_t kSamplerStateCount = 5;

  // The body after the header: a label and the quoted texture name; from version 1.01 a
  // label and an ignored number; a label and a line for each of U and V addressing; an
  // ignored line; a label and the filter flag; two lines of a label and three numbers (the
  // transform rows); with environment, a label and the quoted environment texture, then a
  // label and the blend factor.
  void Read(CParser& reader, float version, bool environment);
  // Loads the named textures; a name that would leave the content folders is fatal.
  void LoadTextures(const char* materialName);
  void ReleaseTextures();

  void ApplySamplerStates(uint32_t sampler) const;
  // u' = a u + b v + c, v' = d u + e v + f.
  void Transform(float u, float v, float& transformedU, float& transformedV) const;

  // Without a body (a material from the asset cache) nothing is textured, coordinates wrap,
  // filtering is linear and the transform keeps the coordinates.
  char m_szTexture[256] = "";
  char m_szEnvironmentTexture[256] = "";
  float m_fEnvironmentBlend = 0.0f;  // 0..1
  float m_afTransform[6] = {1, 0, 0, 0, 1, 0};
  struct SSamplerState {
    Platform::Gfx::SamplerStateType m_eType;
    uint32_t m_nValue;
  } m_aSamplerStates[kSamplerStateCount] = {{Platform::Gfx::SAMP_ADDRESSU, Platform::Gfx::TADDRESS_WRAP},
                                            {Platform::Gfx::SAMP_ADDRESSV, Platform::Gfx::TADDRESS_WRAP},
                                            {Platform::Gfx::SAMP_MINFILTER, Platform::Gfx::TEXF_LINEAR},
                                            {Platform::Gfx::SAMP_MAGFILTER, Platform::Gfx::TEXF_LINEAR},
                                            {Platform::Gfx::SAMP_MIPFILTER, Platform::Gfx::TEXF_LINEAR}};
  TextureRecord* m_pDiffuse = nullptr;
  TextureRecord* m_pEnvironment = nullptr;
};
