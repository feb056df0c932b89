#pragma once

#include <cstdint>

#include "Fulcra/Math/Vector3.h"

// The 64-byte vertex the model and scene readers hand to the materials, which store it in
// their own layouts.
struct SModelVertex {
  Vector3 m_Position;  // and a float
  Vector3 m_Normal;    // and a float
  float m_afWeights[4];
  uint8_t m_anBones[4];  // slots of the draw's bone palette
  uint32_t m_nColor;     // A8R8G8B8
  float m_fU;
  float m_fV;
};
static_assert(sizeof(SModelVertex) == 64);
