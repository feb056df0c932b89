#pragma once

// The size of a particle effect's particles (section "StandardSize"): half width and half
// height, changed over a particle's life by two curves, and the effect's global scale.

#include <memory>

#include "Fulcra/World/CEffectBase.h"
#include "Fulcra/World/CTimeLine.h"

class CStandartSizeElem : public CEffectBase {
 public:
  explicit CStandartSizeElem(CEffectDesc& desc);

  // Also hands "global_scale" to the shared data.
  void Load(CEffectDesc& desc) override;
  // Sizes follow the curves only when both are given.
  void Update(float dt) override;

  float m_fWidth = 1.0f;
  float m_fHeight = 1.0f;
  float m_fGlobalScale = 1.0f;
  std::unique_ptr<CTimeLine> m_pWidthLine;
  std::unique_ptr<CTimeLine> m_pHeightLine;
};
