/*
 * Reads "gravity" and an optional curve from the "StandartGravity" section. Update lowers each
 * listed particle's z by the curve value × dt × the shared scale, or by gravity × the scale when
 * there is no curve.
 */
#include "Fulcra/World/CStandartGravityElem.h"

#include "Fulcra/World/CEffectDesc.h"
#include "Fulcra/World/SParticleData.h"

namespace {
const char kGravitySection[] = "StandartGravity";
}  // namespace

CStandartGravityElem::CStandartGravityElem(CEffectDesc& desc) : CEffectBase(ELEMENT_GRAVITY, desc) { Load(desc); }

void CStandartGravityElem::Load(CEffectDesc& desc) {
  m_pDesc = &desc;
  CEffectParams::GetFloat(desc, kGravitySection, "gravity", m_fGravity);
  SParticleData* shared = FetchSharedData();
  // The curve is built only when shared data exists.
  if (shared) LoadTimeLine(desc, kGravitySection, "Gravity_TimeLine", shared->m_fMaxLifeTime, m_pGravityLine);
}

void CStandartGravityElem::Update(float dt) {
  SParticleData* shared = FetchSharedData();
  if (!shared) return;
  const float scale = shared->m_fScale;
  ForEachListedParticle(*shared, [&](SParticle& particle) {
    // For example, with no curve, gravity 2 and scale 0.5, z drops by 1 at each update.
    particle.m_Position.z -=
        m_pGravityLine ? m_pGravityLine->Lookup(particle.m_fLifeFraction) * dt * scale : m_fGravity * scale;
  });
}
