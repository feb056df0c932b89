#pragma once

#include "Framework/Scene/ksSceneNode.h"
#include "Src/Game/PN_EffectPlayerInterface.h"

namespace Kestrom {
struct SLayoutObject;
}

namespace Pannato {

class CSpriteLayoutObj;

// The bar towards the day's money goal on the HUD, from the layout "HUD": a minimum bar
// filling up to the goal, an over bar filling from the goal to one and a half times it,
// and a star beyond. Reaching the goal plays "sound_targetscore" and reaching the star
// plays the star effect and "sound_star", each once until Reset. The game sets the progress
// (money / goal) every frame and then updates. The scale multiplies the sprites' sizes
// about their objects' centres. Main thread only.
class CGuiLevelProgress : public Kestrom::ISceneNode {
 public:
  static constexpr int32_t kGoalSound = 46;
  static constexpr int32_t kStarSound = 44;
  static constexpr int32_t kStarEffect = EFFECT_PROGRESS_STAR;

  CGuiLevelProgress();
  ~CGuiLevelProgress() override;

  // The background "root/progress/hudProgress", the bars "root/progress/hudProgressA" and
  // "hudProgressB", the star "root/progress/hudprogressStar"; anything missing is fatal.
  void Create();
  // Progress 0, nothing fired yet.
  void Reset() override;
  // Fires the goal's sound and the star's effect and sound, each the first time it is
  // reached.
  void UpdateProgress();
  // Cuts both bars to the progress: the minimum bar to it (at least 0.05), the over bar to
  // twice what lies beyond the goal (at least 0.05).
  void SetFills();
  // Sets the fills, then draws the background and what the progress reached.
  void Render() override;

  CSpriteLayoutObj* GetMinBar() const { return m_pMinBar; }
  CSpriteLayoutObj* GetOverBar() const { return m_pOverBar; }
  CSpriteLayoutObj* GetStar() const { return m_pStar; }

  bool m_bStarShown = false;
  bool m_bGoalSoundPlayed = false;
  float m_fProgress = 0.0f;
  float m_fScaleX = 1.0f;
  float m_fScaleY = 1.0f;

 private:
  void SetFill(CSpriteLayoutObj& bar, const Kestrom::SLayoutObject& object, float fraction);
  void DeleteNodes();

  CSpriteLayoutObj* m_pBackground = nullptr;
  CSpriteLayoutObj* m_pMinBar = nullptr;
  Kestrom::SLayoutObject* m_pMinBarObject = nullptr;
  CSpriteLayoutObj* m_pOverBar = nullptr;
  Kestrom::SLayoutObject* m_pOverBarObject = nullptr;
  CSpriteLayoutObj* m_pStar = nullptr;
};

}  // namespace Pannato
