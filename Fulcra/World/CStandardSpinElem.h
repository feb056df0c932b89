#pragma once

// The spin of a particle effect's particles (section "StandardSpin"): a spin speed drawn
// for every slot, plus a base speed or a speed curve over a particle's life, in degrees a
// second in the file. The emitter reads the start angles from the same section.

#include <memory>

#include "Fulcra/World/CEffectBase.h"
#include "Fulcra/World/CTimeLine.h"

class CStandardSpinElem : public CEffectBase {
 public:
  explicit CStandardSpinElem(CEffectDesc& desc);

  // Draws every slot's spin speed again.
  void Load(CEffectDesc& desc) override;
  void Update(float dt) override;

  float m_fAngleDegrees = 0;  // "angle"
  float m_fFromDegrees = 0;   // "angle_from" .. "angle_to"
  float m_fToDegrees = 0;
  std::unique_ptr<CTimeLine> m_pAngleLine;
};
