#pragma once

#include "Framework/Scene/ksSprite3DNode.h"

namespace Kestrom {
struct SLayoutObject;
}

namespace Pannato {

// One picture of a 2D layout as a sprite of its own, along its own axes: a sprite takes the
// object's texture, place, size and colour; an animated sprite its place, size plus the
// size offset, colour and scale. Without an object it is 0.2 units square.
class CSpriteLayoutObj : public Kestrom::CSprite3DNode {
 public:
  CSpriteLayoutObj(const char* name, Kestrom::SLayoutObject* object);

  void SetObject(Kestrom::SLayoutObject* object);
  // The object when it is of that kind, else null.
  Kestrom::SLayoutObject* GetSpriteObject() const;
  Kestrom::SLayoutObject* GetTexAnimObject() const;

  float m_fSizeOffsetX = 0.0f;
  float m_fSizeOffsetY = 0.0f;

 private:
  Kestrom::SLayoutObject* m_pObject = nullptr;
};

// A layout sprite that can pulse: while glowing it is drawn twice more, added to what is
// behind it with an alpha that falls and rises once a second.
class CSpriteObjectGlowNode : public CSpriteLayoutObj {
 public:
  using CSpriteLayoutObj::CSpriteLayoutObj;

  // Advances the glow while glowing.
  void UpdateGlow(float step);
  void Render() override;

  bool m_bGlowing = false;
  float m_fGlowPhase = 0.0f;  // 0..1
  float m_fGlowIntensity = 0.0f;
};

}  // namespace Pannato
