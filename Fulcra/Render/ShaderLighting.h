#pragma once

// The engine's global lighting, read by the skinned materials: two directional lights, the
// ambient colour with the global fade factor, and the projector of the projected-texture
// material (which nothing sets in this game).

#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Math/Vector4.h"

struct TextureRecord;

struct SShaderLighting {
  Vector4 m_aDirections[2] = {{0, -1, 0, 0}, {0, 1, 0, 0}};  // (x, y, z, 0), normalised
  Vector4 m_aColors[2] = {};                                 // red, green, blue, each 0..1
  Vector4 m_Ambient = {1, 1, 1, 1};                          // red, green, blue, each 0..1, and the fade factor
  TextureRecord* m_pProjectedTexture = nullptr;
  Matrix4 m_ProjectorMatrix = Matrix4::Identity();
};
extern SShaderLighting g_ShaderLighting;

// As at start: light 0 from above, light 1 from below, both black; ambient white; fade
// factor 1.
void ResetShaderLighting();

// light: 0 or 1. The direction is normalised.
void SetLightDirection(const float (&direction)[4], int light);
void SetLightColor(int light, float red, float green, float blue);
void SetAmbientColor(float red, float green, float blue);
void SetFadeFactor(float factor);
const Vector4& GetLightDirection(int light);
const Vector4& GetLightColor(int light);
const Vector4& GetAmbientColor();
TextureRecord* GetProjectedTexture();
const Matrix4& GetProjectorMatrix();
