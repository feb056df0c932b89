/*
 * Reads the "StandardSpin" section and draws a spin speed, in radians a second, for each particle
 * slot. The speed is the "angle_from".."angle_to" range plus the "angle" base when no curve is
 * given. Update adds (curve value in radians + spin speed) × dt to each listed particle's angle.
 */
#include "Fulcra/World/CStandardSpinElem.h"

#include <utility>

#include "Fulcra/Math/RandFloat.h"
#include "Fulcra/World/CEffectDesc.h"
#include "Fulcra/World/SParticleData.h"

namespace {

const char kSpinSection[] = "StandardSpin";
const float kLoadRadians = 0.017453292f;    // a degree, as loading converts
const float kUpdateRadians = 0.017453293f;  // a degree, as the curve converts

}  // namespace

CStandardSpinElem::CStandardSpinElem(CEffectDesc& desc) : CEffectBase(ELEMENT_SPIN, desc) { Load(desc); }

void CStandardSpinElem::Load(CEffectDesc& desc) {
  m_pDesc = &desc;
  CEffectParams::GetFloat(desc, kSpinSection, "angle", m_fAngleDegrees);
  CEffectParams::GetFloat(desc, kSpinSection, "angle_from", m_fFromDegrees);
  CEffectParams::GetFloat(desc, kSpinSection, "angle_to", m_fToDegrees);
  // The bounds are ordered so RandFloat always gets the low end first.
  if (m_fToDegrees < m_fFromDegrees) std::swap(m_fFromDegrees, m_fToDegrees);
  SParticleData* shared = FetchSharedData();
  if (!shared) return;
  LoadTimeLine(desc, kSpinSection, "angle_TimeLine", shared->m_fMaxLifeTime, m_pAngleLine);
  // With a curve, "angle" is left out, and the curve's value is added at each update instead.
  // Without one, angle 90 and a range of 0..10 give a speed between about 1.571 and 1.745 radians
  // a second.
  const float base = m_pAngleLine ? 0.0f : m_fAngleDegrees * kLoadRadians;
  for (int32_t i = 0; i < m_nParticleCount; ++i) {
    m_pParticles[i].m_fSpinSpeed = RandFloat(m_fFromDegrees * kLoadRadians, m_fToDegrees * kLoadRadians) + base;
  }
}

void CStandardSpinElem::Update(float dt) {
  SParticleData* shared = FetchSharedData();
  if (!shared) return;
  ForEachListedParticle(*shared, [&](SParticle& particle) {
    const float curve = m_pAngleLine ? m_pAngleLine->Lookup(particle.m_fLifeFraction) * kUpdateRadians : 0.0f;
    // The angle accumulates across updates.
    particle.m_fAngle += (curve + particle.m_fSpinSpeed) * dt;
  });
}
