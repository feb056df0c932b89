/*
 * Reads the "StandartSpeed" section: a speed, a direction, three velocity ranges and a speed
 * range. Load draws each slot's speed direction and random velocity, clears its speed offset and
 * builds four curves. Update first redraws any slot still carrying the spawn mark. It then adds
 * the frame's displacement to each listed particle's speed offset, passed through the emitter
 * matrix, or through its combination with the second matrix while the particles stick to the
 * emitter.
 */
#include "Fulcra/World/CStandartSpeedElem.h"

#include <utility>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/RandFloat.h"
#include "Fulcra/World/CEffectDesc.h"
#include "Fulcra/World/SParticleData.h"

namespace {

const char kSpeedSection[] = "StandartSpeed";
// An x below this on a slot's speed direction or random velocity counts as the mark that it has
// not been drawn yet.
const float kMarkerBelow = -5000.0f;

// Each pair is put in order, so RandFloat always gets the low end first.
void ReadRange(const CEffectDesc& desc, const char* fromKey, const char* toKey, float& from, float& to) {
  CEffectParams::GetFloat(desc, kSpeedSection, fromKey, from);
  CEffectParams::GetFloat(desc, kSpeedSection, toKey, to);
  if (to < from) std::swap(from, to);
}

}  // namespace

CStandartSpeedElem::CStandartSpeedElem(CEffectDesc& desc) : CEffectBase(ELEMENT_SPEED, desc) { Load(desc); }

Vector3 CStandartSpeedElem::DrawRandomVelocity() const {
  const float x = RandFloat(m_fRandomFromX, m_fRandomToX);
  const float y = RandFloat(m_fRandomFromY, m_fRandomToY);
  const float z = RandFloat(m_fRandomFromZ, m_fRandomToZ);
  // Each axis is drawn from its own range, and w is 0.
  return {x, y, z, 0};
}

void CStandartSpeedElem::Load(CEffectDesc& desc) {
  m_pDesc = &desc;
  CEffectParams::GetFloat(desc, kSpeedSection, "speed", m_fSpeed);
  CEffectParams::GetFloat(desc, kSpeedSection, "x_dir", m_Direction.x);
  CEffectParams::GetFloat(desc, kSpeedSection, "y_dir", m_Direction.y);
  CEffectParams::GetFloat(desc, kSpeedSection, "z_dir", m_Direction.z);
  ReadRange(desc, "x_random_from", "x_random_to", m_fRandomFromX, m_fRandomToX);
  ReadRange(desc, "y_random_from", "y_random_to", m_fRandomFromY, m_fRandomToY);
  ReadRange(desc, "z_random_from", "z_random_to", m_fRandomFromZ, m_fRandomToZ);
  ReadRange(desc, "speed_random_from", "speed_random_to", m_fSpeedRandomFrom, m_fSpeedRandomTo);
  SParticleData* shared = FetchSharedData();
  if (!shared) return;
  for (int32_t i = 0; i < m_nParticleCount; ++i) {
    SParticle& particle = m_pParticles[i];
    const Vector3 direction = DrawRandomVelocity() + m_Direction;
    // The speed direction is the random draw plus "_dir", scaled by "speed" plus a draw from the
    // speed range.
    particle.m_SpeedDirection = direction * (m_fSpeed + RandFloat(m_fSpeedRandomFrom, m_fSpeedRandomTo));
    particle.m_RandomVelocity = DrawRandomVelocity();
    // Every reload starts each slot's travelled distance at zero.
    particle.m_SpeedOffset = {};
  }
  const float duration = shared->m_fMaxLifeTime;
  LoadTimeLine(desc, kSpeedSection, "x_TimeLine", duration, m_pXLine);
  LoadTimeLine(desc, kSpeedSection, "y_TimeLine", duration, m_pYLine);
  LoadTimeLine(desc, kSpeedSection, "z_TimeLine", duration, m_pZLine);
  LoadTimeLine(desc, kSpeedSection, "speed_mult", duration, m_pSpeedMultLine);
}

// Spawning marks both as not drawn yet.
void CStandartSpeedElem::DrawDirections(SParticle& particle) const {
  // A slot keeps its draws unless either vector carries the mark; a redraw replaces both.
  if (particle.m_SpeedDirection.x >= kMarkerBelow && particle.m_RandomVelocity.x >= kMarkerBelow) return;
  particle.m_SpeedDirection = DrawRandomVelocity() + m_Direction;
  particle.m_RandomVelocity = DrawRandomVelocity();
}

void CStandartSpeedElem::Update(float dt) {
  SParticleData* shared = FetchSharedData();
  if (!shared) return;
  const bool lines = m_pXLine && m_pYLine && m_pZLine && m_pSpeedMultLine;
  ASSERT(lines, "speed element without its x, y, z and speed_mult time lines");
  if (!lines) return;
  Matrix4 motion = shared->m_EmitterMatrix;
  // Sticking to the emitter combines the second matrix with the emitter matrix; otherwise the
  // emitter matrix alone transforms the motion.
  if (shared->m_bStickToEmitter) MatrixMultiply(motion, shared->m_SecondMatrix, shared->m_EmitterMatrix);
  const float scale = shared->m_fScale;
  ForEachListedParticle(*shared, [&](SParticle& particle) {
    DrawDirections(particle);
    const float f = particle.m_fLifeFraction;
    const Vector3 curve = {m_pXLine->Lookup(f), m_pYLine->Lookup(f), m_pZLine->Lookup(f), 0};
    // For example, a random velocity of (1,0,0) and curves of (0,0,2), with dt 0.02, scale 1 and a
    // multiplier of 1, give (0.02,0,0.04) for this frame.
    const Vector3 velocity = (particle.m_RandomVelocity + curve) * dt * scale * m_pSpeedMultLine->Lookup(f);
    // The offset accumulates over the particle's life, one transformed frame displacement at a
    // time.
    particle.m_SpeedOffset = particle.m_SpeedOffset + TransformPoint(velocity, motion);
  });
}
