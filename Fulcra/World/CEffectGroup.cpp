/*
 * Fans the game's calls out to the group's elements. Some calls go to every element through the
 * base interface; others go only to the elements of one kind, each cast to the class that kind
 * makes.
 */
#include "Fulcra/World/CEffectGroup.h"

#include "Fulcra/World/CDefaultRender.h"
#include "Fulcra/World/CElemStandartEmiter.h"
#include "Fulcra/World/CStandardMaterialElem.h"

namespace {

// Applies to the group's elements of one kind, as their own class.
template <typename TElement, typename Apply>
void ForEachOfKind(const std::vector<CEffectBase*>& elements, int32_t kind, Apply apply) {
  for (CEffectBase* element : elements) {
    // The static cast relies on every element reporting this kind being of class TElement.
    if (element->GetKind() == kind) apply(*static_cast<TElement*>(element));
  }
}

}  // namespace

void CEffectGroup::Play() {
  for (CEffectBase* element : m_aElements) element->Play();
}

void CEffectGroup::Stop() {
  for (CEffectBase* element : m_aElements) element->Stop();
}

void CEffectGroup::SetPosition(const Vector3& position) {
  for (CEffectBase* element : m_aElements) element->SetPosition(position);
}

void CEffectGroup::Kill() {
  ForEachOfKind<CElemStandartEmiter>(m_aElements, ELEMENT_EMITTER,
                                     [](CElemStandartEmiter& emitter) { emitter.Kill(); });
}

void CEffectGroup::SetMaterialValue(float value) {
  ForEachOfKind<CStandardMaterialElem>(
      m_aElements, ELEMENT_MATERIAL, [value](CStandardMaterialElem& material) { material.SetAlphaMultiplier(value); });
}

void CEffectGroup::DisableDepthTest() {
  ForEachOfKind<CDefaultRender>(m_aElements, ELEMENT_RENDERER,
                                [](CDefaultRender& renderer) { renderer.DisableDepthTest(); });
}

void CEffectGroup::SetTint(uint32_t color) {
  // Every element stores the tint, not only the emitters.
  for (CEffectBase* element : m_aElements) element->SetTint(color);
}

bool CEffectGroup::IsAlive() const {
  for (CEffectBase* element : m_aElements) {
    // Returns at the first emitter it meets, whatever later emitters would report.
    if (element->GetKind() == ELEMENT_EMITTER) return static_cast<CElemStandartEmiter*>(element)->IsAlive();
  }
  return false;
}
