/*
 * Reads the "StandardMaterial" section into the element and sets up the shared particle data: an
 * atlas of cell coordinates, the texture and the blend type. It also builds four colour curves
 * over the effect's maximum particle lifetime. Update then writes each listed particle's colour
 * bytes from the curves and steps it through the atlas cells. The texture reference belongs to
 * this element; the shared data only holds a copy of the pointer, which ReleaseTexture clears only
 * while it still matches. Without shared data, Load reads the keys but sets up nothing else, and
 * Update does nothing.
 */
#include "Fulcra/World/CStandardMaterialElem.h"

#include <cmath>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/Scalar.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/World/CEffectDesc.h"
#include "Fulcra/World/CEffectManager.h"
#include "Fulcra/World/SParticleData.h"

namespace {

const char kMaterialSection[] = "StandardMaterial";

// A curve's value as a colour byte: rounded to the nearest, ties to even, within 0..255.
uint8_t ColorByte(float value) { return static_cast<uint8_t>(std::nearbyint(Clamp(value, 0.0f, 255.0f))); }

}  // namespace

// Loading runs at construction, so a new element already has its keys and, given shared data, its
// texture and curves.
CStandardMaterialElem::CStandardMaterialElem(CEffectDesc& desc) : CEffectBase(ELEMENT_MATERIAL, desc) { Load(desc); }

CStandardMaterialElem::~CStandardMaterialElem() { ReleaseTexture(); }

void CStandardMaterialElem::Load(CEffectDesc& desc) {
  m_pDesc = &desc;
  // Every load restores the multiplier, so a multiplier set earlier does not carry into a reload.
  m_fAlphaMultiplier = 1.0f;
  const char* text = nullptr;
  // Text keys only assign when present, so a missing "Texture" or "BlendType" keeps the name the
  // element already had.
  if (CEffectParams::GetText(desc, kMaterialSection, "Texture", text)) m_szTexture = text;
  CEffectParams::GetInt(desc, kMaterialSection, "row_count", m_nRows);
  CEffectParams::GetInt(desc, kMaterialSection, "column_count", m_nColumns);
  CEffectParams::GetFloat(desc, kMaterialSection, "texture_changetime", m_fCellTime);
  if (CEffectParams::GetText(desc, kMaterialSection, "BlendType", text)) m_szBlendType = text;
  SParticleData* shared = FetchSharedData();
  if (!shared) return;
  // The atlas is rebuilt from the columns and rows on each load; assigning the new one destroys
  // the old.
  shared->m_pAtlas = std::make_unique<CAnimTextureCoords>(m_nColumns, m_nRows);
  ASSERT(shared->m_pParticles, "Standard material - particle data not created !");
  // Every slot restarts at the first cell with an empty cell timer.
  for (int32_t i = 0; i < m_nParticleCount; ++i) {
    m_pParticles[i].m_fCellTimer = 0;
    m_pParticles[i].m_nCell = 0;
  }
  LoadTexture(*shared);
  shared->m_fCellTime = m_fCellTime;
  SCharBuf(shared->m_szBlendType).Format("%s", m_szBlendType.GetText());
  const float duration = shared->m_fMaxLifeTime;
  LoadTimeLine(desc, kMaterialSection, "rchannel_TimeLine", duration, m_pRedLine);
  LoadTimeLine(desc, kMaterialSection, "gchannel_TimeLine", duration, m_pGreenLine);
  LoadTimeLine(desc, kMaterialSection, "bchannel_TimeLine", duration, m_pBlueLine);
  LoadTimeLine(desc, kMaterialSection, "achannel_TimeLine", duration, m_pAlphaLine);
}

// The name is the particle texture directory followed by "Texture". A reload takes a new
// reference and gives back the old one, so restarts leave the texture's count as it was.
void CStandardMaterialElem::LoadTexture(SParticleData& shared) {
  // The new reference is taken before the old one is given back. Reloading the same name therefore
  // never lets its count pass through zero.
  TextureRecord* previous = m_pTexture;
  m_pTexture = nullptr;
  // With an empty name or no texture manager, the element and the shared data both end up with no
  // texture.
  if (!m_szTexture.IsEmpty() && g_pTextureManager) {
    const CStr name = CStr(CEffectManager::GetParticleTextureDirectory()) + m_szTexture;
    m_pTexture = g_pTextureManager->Load(name.GetText());
  }
  if (previous) g_pTextureManager->Release(previous);
  shared.m_pTexture = m_pTexture;
}

void CStandardMaterialElem::ReleaseTexture() {
  if (!m_pTexture) return;
  // If the shared data holds another element's texture, it is left alone.
  if (SParticleData* shared = FindParticleData(static_cast<uint32_t>(m_nDescId));
      shared && shared->m_pTexture == m_pTexture) {
    shared->m_pTexture = nullptr;
  }
  g_pTextureManager->Release(m_pTexture);
  m_pTexture = nullptr;
}

void CStandardMaterialElem::Update(float dt) {
  if (!(m_pRedLine && m_pGreenLine && m_pBlueLine && m_pAlphaLine)) return;
  SParticleData* shared = FetchSharedData();
  if (!shared || !shared->m_pAtlas) return;
  const int32_t cells = shared->m_pAtlas->GetCellCount();
  ForEachListedParticle(*shared, [&](SParticle& particle) {
    const float f = particle.m_fLifeFraction;
    particle.m_nRed = ColorByte(m_pRedLine->Lookup(f));
    particle.m_nGreen = ColorByte(m_pGreenLine->Lookup(f));
    particle.m_nBlue = ColorByte(m_pBlueLine->Lookup(f));
    // The multiplier applies before the clamp: a curve value of 200 with multiplier 1.5 gives 300,
    // stored as 255.
    particle.m_nAlpha = ColorByte(m_pAlphaLine->Lookup(f) * m_fAlphaMultiplier);
    particle.m_fCellTimer += dt;
    // The timer is reset rather than reduced, so leftover time is dropped. With a cell time of 0.1
    // and dt 0.06, the timer reads 0.06, then 0.12, and the cell advances on the second update.
    if (particle.m_fCellTimer > m_fCellTime) {
      particle.m_fCellTimer = 0;
      // The cell wraps at the atlas count: with 4 cells, cell 3 goes back to 0. An atlas of 0 or 1
      // cells keeps every particle on cell 0.
      particle.m_nCell = particle.m_nCell + 1 >= cells ? 0 : static_cast<uint8_t>(particle.m_nCell + 1);
    }
  });
}
