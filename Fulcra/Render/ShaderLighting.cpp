/*
 * Keeps the engine's shader lighting in one global struct. The setters write it with directions
 * normalised and colours clamped, and the getters return references into it, so callers see later
 * changes. Light indices go straight into the two-element arrays, so only 0 and 1 are valid.
 */
#include "Fulcra/Render/ShaderLighting.h"

#include <algorithm>

#include "Fulcra/Math/Vector3.h"

SShaderLighting g_ShaderLighting;

namespace {

float ClampUnit(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

void ResetShaderLighting() {
  // The reset goes through the setters, so its values pass the same normalising and clamping as
  // any caller's.
  SetLightDirection({0, -1, 0, 0}, 0);
  SetLightColor(0, 0, 0, 0);
  SetLightDirection({0, 1, 0, 0}, 1);
  SetLightColor(1, 0, 0, 0);
  SetAmbientColor(1, 1, 1);
  SetFadeFactor(1);
}

void SetLightDirection(const float (&direction)[4], int light) {
  // The fourth component is dropped before normalising so it cannot change the length, and the
  // stored w is always 0.
  Vector3 normalised = {direction[0], direction[1], direction[2], 0};
  normalised.Normalize();
  g_ShaderLighting.m_aDirections[light] = {normalised.x, normalised.y, normalised.z, 0};
}

void SetLightColor(int light, float red, float green, float blue) {
  // For example, (1.5, -0.2, 0.5) is stored as (1, 0, 0.5), with 0 in the fourth slot.
  g_ShaderLighting.m_aColors[light] = {ClampUnit(red), ClampUnit(green), ClampUnit(blue), 0};
}

void SetAmbientColor(float red, float green, float blue) {
  Vector4& ambient = g_ShaderLighting.m_Ambient;
  // The fourth component is kept, so changing the ambient colour leaves the fade factor alone; the
  // fade factor itself is stored unclamped.
  ambient = {ClampUnit(red), ClampUnit(green), ClampUnit(blue), ambient.w};
}

void SetFadeFactor(float factor) { g_ShaderLighting.m_Ambient.w = factor; }

const Vector4& GetLightDirection(int light) { return g_ShaderLighting.m_aDirections[light]; }

const Vector4& GetLightColor(int light) { return g_ShaderLighting.m_aColors[light]; }

const Vector4& GetAmbientColor() { return g_ShaderLighting.m_Ambient; }

TextureRecord* GetProjectedTexture() { return g_ShaderLighting.m_pProjectedTexture; }

const Matrix4& GetProjectorMatrix() { return g_ShaderLighting.m_ProjectorMatrix; }
