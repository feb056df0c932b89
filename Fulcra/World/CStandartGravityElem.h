#pragma once

// The fall of a particle effect's particles (section "StandartGravity"), along -z: a fall
// speed curve over a particle's life, or without one a fixed fall at every update.
//
// The emitter places every particle again from its start position at each update, so what
// this element takes off z lasts for that frame only: falls don't add up from frame to
// frame. Effects that fall far fall through the speed element's z curve.

#include <memory>

#include "Fulcra/World/CEffectBase.h"
#include "Fulcra/World/CTimeLine.h"

class CStandartGravityElem : public CEffectBase {
 public:
  explicit CStandartGravityElem(CEffectDesc& desc);

  void Load(CEffectDesc& desc) override;
  // Without the curve the fall is "gravity" a frame, whatever the frame's time.
  void Update(float dt) override;

  float m_fGravity = 0;
  std::unique_ptr<CTimeLine> m_pGravityLine;
};
