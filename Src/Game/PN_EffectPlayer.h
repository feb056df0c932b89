#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Src/Game/PN_EffectPlayerInterface.h"

class CEffectGroup;

namespace Pannato {

// The game's fixed particle effects, one instance of each row of its table (EEffectInstance):
// the money's "Stars", the "HudStar" of the progress bar and of the shop, and the four
// "LevelCompleted" bursts that the celebration of a won day fires staggered over 2 s. The
// game state makes it, updates it every frame and starts the celebration; the effects belong
// to their resources. Places are projected through the context's effects node. Main thread
// only.
class CEffectPlayer : public CMemWatch, public IEffectPlayer {
 public:
  static constexpr int32_t kEffectCount = EFFECT_INSTANCE_COUNT;
  static constexpr int32_t kFirstBurst = EFFECT_FIRST_BURST;
  static constexpr int32_t kBurstCount = kEffectCount - kFirstBurst;

  // Makes an instance set of each effect resource, idle, in the effect layer its row names;
  // a missing resource is fatal and names it. The money's stars and the progress bar's star
  // draw without the depth test.
  void Init();
  // Restarts the instance at the point of the world, projected; an unknown instance is
  // asserted and ignored.
  void PlayAt(int32_t instance, const Vector4& position) override;
  // The celebration: its progress grows by half the step until it passes 1, where its bursts
  // end; each burst not running starts at a random place low on the screen once the progress
  // passes its start (0.01, 0.16, 0.31, 0.46) while it stays below 0.65.
  void Update(float dt);
  void StartCelebration() { m_bCelebrating = 1; }

  bool IsCelebrating() const { return m_bCelebrating != 0; }
  float GetCelebrationProgress() const { return m_fProgress; }
  // Null before Init or for an index outside the instances.
  CEffectGroup* GetEffect(int32_t instance) const;

 private:
  CEffectGroup* m_apEffects[kEffectCount] = {};
  uint8_t m_bCelebrating = 0;
  float m_fProgress = 0.0f;
};

}  // namespace Pannato
