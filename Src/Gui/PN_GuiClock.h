#pragma once

#include "Framework/Scene/ksSceneNode.h"
#include "Fulcra/Math/Vector4.h"

class CFont;

namespace Kestrom {
struct SLayoutObject;
}

namespace Pannato {

class CSpriteLayoutObj;

// The day's clock on the HUD: a dial with a slow hand that turns once over the day and a
// fast hand that turns once in each twelfth of it, all from the layout "HUD". The game sets
// the remaining time and the progress every frame and then turns the hands. The scale
// multiplies the sprites' sizes about their centres. Main thread only.
class CGuiClock : public Kestrom::ISceneNode {
 public:
  CGuiClock();
  ~CGuiClock() override;

  // Font "system"; the dial "root/time/Base Clock", the dummy "root/time/dummy", the hands
  // "root/time/SlowArrow" and "root/time/FastArrow"; anything missing is fatal.
  void Create();
  // Progress 0, hands at their start.
  void Reset() override;
  // Turns the hands clockwise by the progress.
  void UpdateArrows();
  // Dial, slow hand, fast hand.
  void Render() override;

  // The clock draws no text; its font and its dummy are there for whoever shows the time.
  CFont* GetFont() const { return m_pFont; }
  Kestrom::SLayoutObject* GetDummy() const { return m_pDummy; }
  CSpriteLayoutObj* GetSlowHand() const { return m_pSlowHand; }
  CSpriteLayoutObj* GetFastHand() const { return m_pFastHand; }

  Vector4 m_Position = {};
  float m_fRemainingTime = 0.0f;  // seconds
  float m_fProgress = 0.0f;       // 0..1 of the day
  float m_fScaleX = 1.0f;
  float m_fScaleY = 1.0f;

 private:
  CFont* m_pFont = nullptr;
  Kestrom::SLayoutObject* m_pDummy = nullptr;
  CSpriteLayoutObj* m_pDial = nullptr;
  CSpriteLayoutObj* m_pSlowHand = nullptr;
  CSpriteLayoutObj* m_pFastHand = nullptr;
};

}  // namespace Pannato
