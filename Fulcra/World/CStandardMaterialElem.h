#pragma once

// The material of a particle effect (section "StandardMaterial"): the texture and how it
// blends, the cells of a texture atlas that particles step through, and red, green, blue
// and alpha curves over a particle's life.

#include <memory>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/World/CEffectBase.h"
#include "Fulcra/World/CTimeLine.h"

struct TextureRecord;

class CStandardMaterialElem : public CEffectBase {
 public:
  explicit CStandardMaterialElem(CEffectDesc& desc);
  // Gives back the texture reference it took.
  ~CStandardMaterialElem() override;

  void Load(CEffectDesc& desc) override;
  // Colours follow the curves only when all four are given.
  void Update(float dt) override;
  // Scales the alpha curve; every load sets it back to 1.
  void SetAlphaMultiplier(float multiplier) { m_fAlphaMultiplier = multiplier; }

  CStr m_szTexture;
  int32_t m_nRows = 1;
  int32_t m_nColumns = 1;
  float m_fCellTime = 1.0f;  // "texture_changetime", seconds
  CStr m_szBlendType = "Transparent";
  std::unique_ptr<CTimeLine> m_pRedLine;
  std::unique_ptr<CTimeLine> m_pGreenLine;
  std::unique_ptr<CTimeLine> m_pBlueLine;
  std::unique_ptr<CTimeLine> m_pAlphaLine;
  float m_fAlphaMultiplier = 1.0f;

 private:
  void LoadTexture(SParticleData& shared);
  void ReleaseTexture();

  TextureRecord* m_pTexture = nullptr;  // the reference this element holds
};
