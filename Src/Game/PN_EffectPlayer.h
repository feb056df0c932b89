#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Src/Game/PN_EffectPlayerInterface.h"

class CEffectGroup;

namespace Pannato {

// The interface's fixed particle effects: 0 "Stars" over collected money, 1 and 2
// "HudStar" for the progress bar and the shop, and 3 to 6 "LevelCompleted", which the
// celebration of a won day fires as four staggered bursts over 2 s. The game state makes it,
// updates it every frame and starts the celebration; the effects belong to their resources.
// Places are projected through the context's effects node. Main thread only.
class CEffectPlayer : public CMemWatch, public IEffectPlayer {
 public:
  static constexpr int32_t kEffectCount = 7;
  static constexpr int32_t kFirstBurst = 3;
  static constexpr int32_t kBurstCount = 4;

  // Makes an instance set of each effect resource, idle, in the effect layer of the piece of
  // the screen it plays for; a missing resource is fatal and names it. The first two draw
  // without the depth test.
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
  // Null before Init or for an index outside 0..6.
  CEffectGroup* GetEffect(int32_t instance) const;

 private:
  CEffectGroup* m_apEffects[kEffectCount] = {};
  uint8_t m_bCelebrating = 0;
  float m_fProgress = 0.0f;
};

}  // namespace Pannato
