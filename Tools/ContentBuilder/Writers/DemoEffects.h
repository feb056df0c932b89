#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tools/ContentBuilder/Writers/FxcWriter.h"

// The demo content's effects, our own shader-model-2.0 assembly: one file for every effect the
// material classes load, with the constant and sampler names they look up.
//
// Vertex constants: c0 mxWorldViewProj, c4 mxLightView or mxWorld, c8 mxTexGen, c12 lightDir1,
// c13 lightDir2, c14 lightColor1, c15 lightColor2, c16 AmbientAndAlpha, c20.. mxBone (59
// matrices). Pixel constants: c0 nShadowAlpha or nBlendFactor, c1 nShadowAlpha beside a blend
// factor. Samplers: s0 SamplerDiffuse; s1 SamplerShadowMap, SamplerEnv or SamplerProject; s2
// SamplerShadowMap beside an environment map.
struct SDemoEffect {
  const char* name;  // "Tex1.fxc", ...
  SFxcEffect effect;
};

std::vector<SDemoEffect> MakeDemoEffects();

// Assembles a program and lists its constants in the third table (and in the byte code's
// constant table); the constants' second value is their register count. Fatal on bad assembly.
struct SFxcConstantSpec {
  const char* name;
  uint32_t reg;
  uint32_t count;
};
SFxcProgram AssembleFxcProgram(const std::string& source, const std::vector<SFxcConstantSpec>& constants);
