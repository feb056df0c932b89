#include "Src/Game/PN_EffectPlayer.h"

#include <iterator>

#include "Framework/Resources/ResourceTypes/ksResourceEffect.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/RandFloat.h"
#include "Fulcra/World/CEffectGroup.h"
#include "Fulcra/World/CEffectManager.h"
#include "Src/Game/PN_Context.h"
#include "Src/Gui/PN_EffectWCam.h"

namespace Pannato {

namespace {

const char* const kEffectNames[] = {
    "Stars", "HudStar", "HudStar", "LevelCompleted", "LevelCompleted", "LevelCompleted", "LevelCompleted",
};
static_assert(std::size(kEffectNames) == CEffectPlayer::kEffectCount);
const int32_t kOverEverything = 2;  // the first effects draw without the depth test
// Only the stars over collected money stand in the kitchen's layer; the others are the
// interface's own (the progress bar's star among them), kept to the screen frame. Both layers
// draw under the interface.
const int32_t kFirstInterfaceEffect = 1;
const float kProgressPerSecond = 0.5f;
const float kBurstSpacing = 0.15f;
const float kFirstBurstStart = 0.01f;
const float kLastBurstStart = 0.65f;
const float kBurstHeight = 0.5f;

bool IsInstance(int32_t instance) { return instance >= 0 && instance < CEffectPlayer::kEffectCount; }

}  // namespace

void CEffectPlayer::Init() {
  for (int32_t i = 0; i < kEffectCount; ++i) {
    auto* resource = static_cast<Kestrom::CResourceEffect*>(
        Kestrom::CResourceManager::Get()->GetResource("Effect", kEffectNames[i]));
    if (!resource) FATAL("No Effect resource \"%s\"", kEffectNames[i]);
    m_apEffects[i] = Kestrom::CreateEffectInstanceSet(resource);
    m_apEffects[i]->Kill();  // each plays only when asked
    if (i < kOverEverything) m_apEffects[i]->DisableDepthTest();
    CEffectManager* manager = CEffectManager::Get();
    if (i >= kFirstInterfaceEffect && manager) manager->MoveGroupToLayer(*m_apEffects[i]);
  }
}

CEffectGroup* CEffectPlayer::GetEffect(int32_t instance) const {
  return IsInstance(instance) ? m_apEffects[instance] : nullptr;
}

void CEffectPlayer::PlayAt(int32_t instance, const Vector4& position) {
  ASSERT(IsInstance(instance), "No effect instance %d", instance);
  CEffectGroup* effect = GetEffect(instance);
  if (!effect) return;
  CEffectWCam* effects = CContext::Lent(&CContext::m_pEffects);
  Vector4 place;
  if (effects && ProjectNodeToLayoutSpace(position, *effects, place)) {
    effect->SetPosition({place.x, place.y, place.z});
  }
  effect->Play();
}

void CEffectPlayer::Update(float dt) {
  if (!m_bCelebrating) return;
  m_fProgress += dt * kProgressPerSecond;
  if (m_fProgress > 1.0f) {
    m_bCelebrating = 0;
    m_fProgress = 0.0f;
    return;
  }
  for (int32_t i = 0; i < kBurstCount; ++i) {
    CEffectGroup* burst = m_apEffects[kFirstBurst + i];
    if (!burst || burst->IsAlive()) continue;
    if (m_fProgress <= float(i) * kBurstSpacing + kFirstBurstStart || m_fProgress >= kLastBurstStart) continue;
    // Even bursts go to the left half, odd ones to the right.
    const float x = i % 2 == 0 ? RandFloat(-1.0f, 0.0f) : RandFloat(0.0f, 1.0f);
    const float y = RandFloat(-kBurstHeight, kBurstHeight);
    PlayAt(kFirstBurst + i, {x, y, 0.0f, 0.0f});
  }
}

}  // namespace Pannato
