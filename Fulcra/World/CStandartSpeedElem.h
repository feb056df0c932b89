#pragma once

// The motion of a particle effect's particles (section "StandartSpeed"): each particle gets
// a random velocity, to which velocity curves over its life are added and a multiplier
// curve applied; the distance travelled is its speed offset, drawn added to its position.
// The direction built from "speed" and the "_dir" keys is drawn for every particle too, but
// never enters the motion: effects were made to move by the random velocity and the curves.

#include <memory>

#include "Fulcra/World/CEffectBase.h"
#include "Fulcra/World/CTimeLine.h"

class CStandartSpeedElem : public CEffectBase {
 public:
  explicit CStandartSpeedElem(CEffectDesc& desc);

  void Load(CEffectDesc& desc) override;
  // Needs all four curves: without one it reports and moves nothing.
  void Update(float dt) override;

  float m_fSpeed = 0;
  Vector3 m_Direction;
  float m_fRandomFromX = 0, m_fRandomToX = 0, m_fRandomFromY = 0, m_fRandomToY = 0, m_fRandomFromZ = 0,
        m_fRandomToZ = 0;
  float m_fSpeedRandomFrom = 0, m_fSpeedRandomTo = 0;
  std::unique_ptr<CTimeLine> m_pXLine;
  std::unique_ptr<CTimeLine> m_pYLine;
  std::unique_ptr<CTimeLine> m_pZLine;
  std::unique_ptr<CTimeLine> m_pSpeedMultLine;

 private:
  Vector3 DrawRandomVelocity() const;
  void DrawDirections(SParticle& particle) const;
};
