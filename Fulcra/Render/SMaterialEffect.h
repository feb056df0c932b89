#pragma once

#include "Fulcra/Render/SEffectPass.h"
#include "Fulcra/Render/SShadowParameters.h"

class CVertexDeclarationSet;
struct SFxConstant;
struct SFxPass;
struct SFxSampler;
struct SMaterialBody;

// What the programmable, shadow-capable materials share: their effect with the transform and the
// diffuse texture, the shadows they receive, and the caster effect they draw with in the shadow
// pass.
struct SMaterialEffect {
  void Load(const char* fileName, const char* casterFileName);
  void Release();
  // No pass is active, or the shadow pass is.
  bool IsForCurrentPass() const;
  // Sets the device up for the material's draws, with the shadow declaration and the caster in
  // the shadow pass (then true), else with the full declaration and the effect.
  bool Apply(const SMaterialBody& body, const CVertexDeclarationSet& declarations) const;
  const SFxPass& GetPass() const { return *m_Effect.m_pPass; }

  SEffectPass m_Effect;
  const SFxConstant* m_pWorldViewProj = nullptr;
  const SFxSampler* m_pDiffuse = nullptr;
  SShadowReceiver m_Receiver;
  SShadowCaster m_Caster;
};
