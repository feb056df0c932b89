#pragma once

#include <cstdint>

#include "Fulcra/Math/Vector3.h"

// One slot of an emitter's pool of particles. Positions and offsets carry w 0.
struct SParticle {
  // Marks a direction or velocity the speed element has not drawn yet (x below -5000).
  static constexpr float kNotDrawn = -9999.0f;

  Vector3 m_SpeedDirection;
  Vector3 m_SpeedOffset;  // travelled through the speed element; drawn added to the position
  Vector3 m_RandomVelocity;
  Vector3 m_Position;
  Vector3 m_StartPosition;
  Vector3 m_SplineOffset;
  Vector3 m_StartOffset;  // drawn at spawn, before scaling
  float m_fWidth = 1.0f;  // half extents of the drawn quad
  float m_fHeight = 1.0f;
  float m_fLifeFraction = 0;  // age / life time
  float m_fAge = 0;
  float m_fLifeTime = 0;
  float m_fAngle = 0;      // radians
  float m_fSpinSpeed = 0;  // radians a second, drawn per slot by the spin element
  float m_fCellTimer = 0;  // seconds on the current cell of the texture atlas
  uint8_t m_nCell = 0;
  uint8_t m_nRed = 255;
  uint8_t m_nBlue = 255;
  uint8_t m_nGreen = 255;
  uint8_t m_nAlpha = 255;
  bool m_bAlive = false;
};
