#pragma once

// The game's handle on the effects made from one effect resource: the elements of all their
// instances, instance by instance, and the layer they stand in. Each operation walks the
// elements in order. The effect resource owns the group; the elements are the manager's.

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Math/Vector3.h"

class CEffectBase;

class CEffectGroup : public CMemWatch {
 public:
  explicit CEffectGroup(uint32_t number) : m_nNumber(number) {}

  void Play();
  void Stop();
  void SetPosition(const Vector3& position);
  // The emitters stop and every particle dies.
  void Kill();
  // Scales the materials' alpha.
  void SetMaterialValue(float value);
  // The renderers draw over what is in front.
  void DisableDepthTest();
  // The colour of particles spawned from now on: bytes blue, green, red, alpha from the low.
  void SetTint(uint32_t color);
  // Whether the first emitter is alive; false without one.
  bool IsAlive() const;

  uint32_t m_nNumber;
  std::vector<CEffectBase*> m_aElements;
  int32_t m_nLayer = 0;
};
