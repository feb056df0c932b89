/*
 * Builds an effect's elements from its description's sections and owns them in update order. It
 * keeps pointers to the first emitter and the first renderer, recomputed whenever the element list
 * may have changed. Restart brings an existing instance up to a new description without rebuilding
 * it.
 */
#include "Fulcra/World/CEffectInstance.h"

#include "Fulcra/Core/CStr.h"
#include "Fulcra/World/CDefaultRender.h"
#include "Fulcra/World/CEffectDesc.h"
#include "Fulcra/World/CElemStandartEmiter.h"
#include "Fulcra/World/CStandardMaterialElem.h"
#include "Fulcra/World/CStandardSpinElem.h"
#include "Fulcra/World/CStandartGravityElem.h"
#include "Fulcra/World/CStandartSizeElem.h"
#include "Fulcra/World/CStandartSpeedElem.h"

// The emitters come first, as they make the shared data the later elements read.
CEffectInstance::CEffectInstance(CEffectDesc& desc, const char* directory)
    : m_pDesc(&desc), m_nId(desc.m_nId), m_szDirectory{} {
  // Copied before any element is made, since MakeElement hands it to each emitter.
  SCharBuf(m_szDirectory).Format("%s", directory);
  const uint32_t sections = CEffectParams::CountSections(desc);
  for (uint32_t i = 0; i < sections; ++i) {
    if (CEffectParams::GetSectionKind(desc, i) == ELEMENT_EMITTER)
      m_aElements.push_back(MakeElement(ELEMENT_EMITTER, desc));
  }
  for (uint32_t i = 0; i < sections; ++i) {
    const int32_t kind = CEffectParams::GetSectionKind(desc, i);
    if (kind == ELEMENT_EMITTER) continue;
    // Kinds MakeElement has no case for, -1 included, make no element and are dropped.
    if (std::unique_ptr<CEffectBase> element = MakeElement(kind, desc)) m_aElements.push_back(std::move(element));
  }
  // A renderer is added whatever the sections hold, so FindEmitterAndRenderer always finds one
  // here.
  m_aElements.push_back(std::make_unique<CDefaultRender>(desc));
  FindEmitterAndRenderer();
}

CEffectInstance::~CEffectInstance() {
  while (!m_aElements.empty()) m_aElements.pop_back();
}

std::unique_ptr<CEffectBase> CEffectInstance::MakeElement(int32_t kind, CEffectDesc& desc) const {
  switch (kind) {
    case ELEMENT_EMITTER:
      return std::make_unique<CElemStandartEmiter>(m_szDirectory, desc);
    case ELEMENT_SPEED:
      return std::make_unique<CStandartSpeedElem>(desc);
    case ELEMENT_MATERIAL:
      return std::make_unique<CStandardMaterialElem>(desc);
    case ELEMENT_GRAVITY:
      return std::make_unique<CStandartGravityElem>(desc);
    case ELEMENT_SIZE:
      return std::make_unique<CStandartSizeElem>(desc);
    case ELEMENT_SPIN:
      return std::make_unique<CStandardSpinElem>(desc);
    default:
      return nullptr;
  }
}

bool CEffectInstance::HasElementOfKind(int32_t kind) const {
  for (const std::unique_ptr<CEffectBase>& element : m_aElements) {
    if (element->GetKind() == kind) return true;
  }
  return false;
}

void CEffectInstance::FindEmitterAndRenderer() {
  m_pEmitter = nullptr;
  m_pRenderer = nullptr;
  for (const std::unique_ptr<CEffectBase>& element : m_aElements) {
    // Only the first element of each kind is kept, so with two emitter sections the second never
    // decides IsRunning.
    if (!m_pEmitter && element->GetKind() == ELEMENT_EMITTER)
      m_pEmitter = static_cast<CElemStandartEmiter*>(element.get());
    if (!m_pRenderer && element->GetKind() == ELEMENT_RENDERER)
      m_pRenderer = static_cast<CDefaultRender*>(element.get());
  }
}

void CEffectInstance::Restart(CEffectDesc& desc) {
  m_pDesc = &desc;
  const uint32_t sections = CEffectParams::CountSections(desc);
  for (uint32_t i = 0; i < sections; ++i) {
    const int32_t kind = CEffectParams::GetSectionKind(desc, i);
    // A kind already present adds nothing, so each missing kind adds at most one element however
    // many sections name it; -1 and unknown kinds fall through to MakeElement's null.
    if (HasElementOfKind(kind)) continue;
    if (std::unique_ptr<CEffectBase> element = MakeElement(kind, desc)) m_aElements.push_back(std::move(element));
  }
  // Every element, old or just made, reads the new description; the new ones, loaded by
  // MakeElement already, are read a second time.
  for (const std::unique_ptr<CEffectBase>& element : m_aElements) element->Load(desc);
  // Recomputed because an emitter may have been added when there was none.
  FindEmitterAndRenderer();
}

bool CEffectInstance::IsRunning() const { return m_pEmitter && (m_pEmitter->IsAlive() || m_pEmitter->IsEmitting()); }
