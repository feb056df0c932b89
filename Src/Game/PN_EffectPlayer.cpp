#include "Src/Game/PN_EffectPlayer.h"

#include <iterator>

#include "Framework/Resources/ResourceTypes/ksResourceEffect.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/RandFloat.h"
#include "Fulcra/World/CEffectGroup.h"
#include "Fulcra/World/CEffectManager.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_SceneGroups.h"
#include "Src/Gui/PN_EffectWCam.h"

namespace Pannato {

namespace {

// Each instance's effect and the layer it draws in, by EEffectInstance.
struct SEffectSlot {
  const char* m_szName;
  EEffectLayer m_eLayer;
};
// clang-format off
const SEffectSlot kEffects[] = {
    {"Stars", EFFECT_LAYER_KITCHEN},       // over money collected at the counter
    {"HudStar", EFFECT_LAYER_HUD},         // the progress bar's star
    {"HudStar", EFFECT_LAYER_SCREENS},     // an upgrade bought in the shop
    {"LevelCompleted", EFFECT_LAYER_HUD},  // the won day, over its closing sign
    {"LevelCompleted", EFFECT_LAYER_HUD},
    {"LevelCompleted", EFFECT_LAYER_HUD},
    {"LevelCompleted", EFFECT_LAYER_HUD},
};
// clang-format on
static_assert(std::size(kEffects) == CEffectPlayer::kEffectCount);
// The first instances, the money's stars and the progress bar's star, draw without the depth test.
const int32_t kInstancesWithoutDepthTest = EFFECT_SHOP_STAR;
const float kProgressPerSecond = 0.5f;
const float kBurstSpacing = 0.15f;
const float kFirstBurstStart = 0.01f;
const float kLastBurstStart = 0.65f;
// Low on the screen, where the closing sign's word never comes, even as it swings: over the
// sign's lower edge and the kitchen below it.
const float kBurstLowest = -0.8f;
const float kBurstHighest = -0.58f;

bool IsInstance(int32_t instance) { return instance >= 0 && instance < CEffectPlayer::kEffectCount; }

}  // namespace

void CEffectPlayer::Init() {
  for (int32_t i = 0; i < kEffectCount; ++i) {
    auto* resource = static_cast<Kestrom::CResourceEffect*>(
        Kestrom::CResourceManager::Get()->GetResource("Effect", kEffects[i].m_szName));
    if (!resource) FATAL("No Effect resource \"%s\"", kEffects[i].m_szName);
    m_apEffects[i] = Kestrom::CreateEffectInstanceSet(resource);
    m_apEffects[i]->Kill();  // each plays only when asked
    if (i < kInstancesWithoutDepthTest) m_apEffects[i]->DisableDepthTest();
    if (CEffectManager* manager = CEffectManager::Get())
      manager->MoveGroupToLayer(*m_apEffects[i], kEffects[i].m_eLayer);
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
    // Nothing of it outlives the closing into the frozen picture of the day.
    for (int32_t i = 0; i < kBurstCount; ++i) {
      if (m_apEffects[kFirstBurst + i]) m_apEffects[kFirstBurst + i]->Kill();
    }
    return;
  }
  for (int32_t i = 0; i < kBurstCount; ++i) {
    CEffectGroup* burst = m_apEffects[kFirstBurst + i];
    if (!burst || burst->IsAlive()) continue;
    if (m_fProgress <= float(i) * kBurstSpacing + kFirstBurstStart || m_fProgress >= kLastBurstStart) continue;
    // Even bursts go to the left half, odd ones to the right.
    const float x = i % 2 == 0 ? RandFloat(-1.0f, 0.0f) : RandFloat(0.0f, 1.0f);
    const float y = RandFloat(kBurstLowest, kBurstHighest);
    PlayAt(kFirstBurst + i, {x, y, 0.0f, 0.0f});
  }
}

}  // namespace Pannato
