/*
 * Reads the "StandardSize" section's base width and height, its global scale and two curves. Load
 * writes the scale into the shared data, where the gravity and speed updates read it. Update sets
 * each listed particle's width and height from the curves and that scale.
 */
#include "Fulcra/World/CStandartSizeElem.h"

#include "Fulcra/World/CEffectDesc.h"
#include "Fulcra/World/SParticleData.h"

namespace {
const char kSizeSection[] = "StandardSize";
}  // namespace

CStandartSizeElem::CStandartSizeElem(CEffectDesc& desc) : CEffectBase(ELEMENT_SIZE, desc) { Load(desc); }

void CStandartSizeElem::Load(CEffectDesc& desc) {
  m_pDesc = &desc;
  CEffectParams::GetFloat(desc, kSizeSection, "width", m_fWidth);
  CEffectParams::GetFloat(desc, kSizeSection, "height", m_fHeight);
  CEffectParams::GetFloat(desc, kSizeSection, "global_scale", m_fGlobalScale);
  SParticleData* shared = FetchSharedData();
  if (!shared) return;
  // The scale is overwritten on every load, whatever value it held before.
  shared->m_fScale = m_fGlobalScale;
  LoadTimeLine(desc, kSizeSection, "width_TimeLine", shared->m_fMaxLifeTime, m_pWidthLine);
  LoadTimeLine(desc, kSizeSection, "height_TimeLine", shared->m_fMaxLifeTime, m_pHeightLine);
}

void CStandartSizeElem::Update(float) {
  if (!(m_pWidthLine && m_pHeightLine)) return;
  SParticleData* shared = FetchSharedData();
  if (!shared) return;
  const float scale = shared->m_fScale;
  ForEachListedParticle(*shared, [&](SParticle& particle) {
    const float f = particle.m_fLifeFraction;
    // The curve value scales the base width on top of the base: a curve value of 0.5 with width 2
    // and scale 1 gives 3, 0 gives 2 and -1 gives 0.
    particle.m_fWidth = (m_pWidthLine->Lookup(f) * m_fWidth + m_fWidth) * scale;
    particle.m_fHeight = (m_pHeightLine->Lookup(f) * m_fHeight + m_fHeight) * scale;
  });
}
