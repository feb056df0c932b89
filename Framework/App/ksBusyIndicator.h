#pragma once

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Render/PrimitiveBatch.h"

struct TextureRecord;

namespace Kestrom {

// A spinner of eight spokes in the 2D screen space, shown while the data saver works: each
// spoke a little brighter than the one before, the brightest stepping on by one spoke per
// eighth of the phase. Main thread only.
class CBusyIndicator : public CMemWatch {
 public:
  static constexpr int kSpokes = 8;

  // The spoke texture stays the caller's; without one the spokes draw untextured.
  explicit CBusyIndicator(TextureRecord* spoke);

  virtual void Reset() { m_fPhase = 0.0f; }
  virtual void Render();

  void SetPosition(const SPoint2D& centre) { m_Centre = centre; }
  void SetSize(const SPoint2D& size) { m_Size = size; }
  const SPoint2D& GetSize() const { return m_Size; }
  // Any value: only its part after the whole turns counts (1.25 and -0.75 both give 0.25).
  void SetPhase(float value);
  float GetPhase() const { return m_fPhase; }

 private:
  TextureRecord* m_pSpoke;
  SPoint2D m_Centre = {2048.0f, 2048.0f};
  SPoint2D m_Size = {50.0f, 50.0f};  // of one spoke
  float m_fPhase = 0.0f;             // 0..1
};

// The width of the display over its height, from the current camera's kind (4:3 without one).
float DisplayAspect();

}  // namespace Kestrom
