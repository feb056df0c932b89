#pragma once

// The shadow-capable materials' two parts in shadows: drawing themselves into the shadow map
// while the "ShadowMap" pass is active, and receiving shadows from it in the normal draw.

#include "Fulcra/Render/SEffectPass.h"

class CRenderPass;
struct SFxConstant;
struct SFxSampler;
struct SMaterialBody;

struct SShadowCaster {
  // Loads the caster effect and finds the shadow pass (none while it isn't registered).
  void Load(const char* fileName);
  void Release();
  bool IsShadowPassActive() const;
  // The caster effect's pass, the material's sampler states, the light matrix and the diffuse
  // texture.
  void Render(const SMaterialBody& body) const;

  SEffectPass m_Effect;
  const SFxConstant* m_pLightView = nullptr;
  const SFxConstant* m_pBones = nullptr;  // skinned casters
  const SFxSampler* m_pDiffuse = nullptr;
  CRenderPass* m_pShadowPass = nullptr;
};

struct SShadowReceiver {
  // Effects that receive no shadows have none of the parameters, and nothing is set.
  void Find(const SFxPass& pass);
  // The light matrix, the shadow map and a shadow alpha of 0.75 (0 while there is no shadow map).
  void Upload() const;

  const SFxConstant* m_pLightView = nullptr;
  const SFxConstant* m_pShadowAlpha = nullptr;
  const SFxSampler* m_pShadowMap = nullptr;
};
