#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom::Debug {

// Collects draw requests of one kind during a frame and draws them at the end of the scene.
// Each request names its owner; only the requests of the owner being drawn show. Requests
// live for one frame: NewFrame forgets them. A disabled renderer draws nothing. Main thread
// only.
class IDebugRenderer : public CMemWatch {
 public:
  // Each renderer holds this many requests a frame; further ones are dropped.
  static constexpr int32_t kCapacity = 255;

  // The owner's requests, in the order they were made.
  virtual void Render(int32_t ownerId) = 0;
  virtual void NewFrame() = 0;
  // The owner's requests are kept in their places but belong to nobody.
  virtual void Remove(int32_t ownerId) = 0;

  void Enable() { m_bEnabled = true; }
  void Disable() { m_bEnabled = false; }
  // The new state.
  bool Toggle() { return m_bEnabled = !m_bEnabled; }
  bool IsEnabled() const { return m_bEnabled; }

 protected:
  // The owner id of a removed request: no owner draws it.
  static constexpr int32_t kRemoved = -1;

 private:
  bool m_bEnabled = true;
};

}  // namespace Kestrom::Debug
