/*
 * Gives every effect element do-nothing defaults for the per-frame, placement and playback calls,
 * so each element overrides only what it uses. It also holds the colour setters and two load
 * helpers that the derived elements share.
 */
#include "Fulcra/World/CEffectBase.h"

#include <strings.h>

#include "Fulcra/World/CEffectDesc.h"
#include "Fulcra/World/CTimeLine.h"
#include "Fulcra/World/SParticleData.h"

CEffectBase::CEffectBase(int32_t kind, CEffectDesc& desc)
    : m_pDesc(&desc), m_nDescId(static_cast<int32_t>(desc.m_nId)), m_nKind(kind) {}

CEffectBase::~CEffectBase() = default;

void CEffectBase::Update(float) {}
void CEffectBase::Render() {}
Vector3 CEffectBase::GetPosition() const { return {}; }
void CEffectBase::SetPosition(const Vector3&) {}
void CEffectBase::SetOffset(const Vector3&) {}
void CEffectBase::RotateX(float) {}
void CEffectBase::RotateY(float) {}
void CEffectBase::RotateZ(float) {}
void CEffectBase::SetMatrix(const Matrix4&) {}
void CEffectBase::SetMatrix2(const Matrix4&) {}
void CEffectBase::Play() {}
void CEffectBase::Stop() {}

void CEffectBase::SetTint(uint32_t color) {
  // Byte i comes from bits 8i and up: 0x80FF0000 gives blue 0, green 0, red 255, alpha 128.
  for (int i = 0; i < 4; ++i) m_aTint[i] = static_cast<uint8_t>(color >> (8 * i));
  m_bTint = true;
}

void CEffectBase::SetOverrideColor(uint32_t color) {
  m_nOverrideColor = color;
  m_bOverrideColor = true;
}

SParticleData* CEffectBase::FetchSharedData() {
  SParticleData* shared = GetParticleData(static_cast<uint32_t>(m_nDescId));
  // Refreshed on every call, so the element sees the shared particles as they stand now; without
  // shared data it holds none and a count of 0.
  m_pParticles = shared ? shared->m_pParticles : nullptr;
  m_nParticleCount = shared ? shared->m_nParticleCount : 0;
  return shared;
}

void CEffectBase::LoadTimeLine(const CEffectDesc& desc, const char* section, const char* key, float duration,
                               std::unique_ptr<CTimeLine>& line) {
  const char* text = nullptr;
  // An absent key, or "none" in any case such as "NONE", returns before the line is touched, so
  // the element keeps its current line.
  if (!CEffectParams::GetText(desc, section, key, text) || strcasecmp(text, "none") == 0) return;
  line = std::make_unique<CTimeLine>();
  if (!line->Create(text, duration)) line.reset();
}
