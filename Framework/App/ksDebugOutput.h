#pragma once

#include <cstdint>

#include "Framework/App/ksDebugRenderer.h"
#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStringHashMap.h"

namespace Kestrom::Debug {

// The debug module's renderers by name ("dbg_text_2d", "dbg_line"), drawn together at the
// end of the scene for one owner id (0). Main thread only.
class CDebugOutput : public CMemWatch {
 public:
  static constexpr uint32_t kBucketCount = 10;

  CDebugOutput() : m_Renderers(kBucketCount) {}

  // Takes the renderer over; renderers draw in the order they were added.
  void AddRenderer(const char* name, IDebugRenderer* renderer);
  // Null when there is none of that name (names ignore case).
  IDebugRenderer* FindRenderer(const char* name) const { return m_Renderers.FindValue(name); }
  // The identity world transform, then every enabled renderer's requests of the owner id.
  void DrawAll();
  // Every renderer forgets its requests.
  void NewFrame();

  int32_t GetOwnerId() const { return m_nOwnerId; }

 private:
  int32_t m_nOwnerId = 0;
  CStringHashMap<IDebugRenderer, SHashOwnedPolymorphic> m_Renderers;
};

}  // namespace Kestrom::Debug
