#pragma once

#include <cstdint>

#include "Framework/Scene/ksSceneNode.h"
#include "Fulcra/Math/Vector4.h"

class CFont;

namespace Pannato {

// Short texts ("+12") that rise half a unit over a second from a point of the world and fade
// out, up to ten at a time, drawn with the "default" font (which also shows the "smile" and
// "frown" faces in icon slots 2 and 3).
class CFlyingScoresNode : public Kestrom::ISceneNode {
 public:
  static const int32_t kSlotCount = 10;

  struct SSlot {
    bool m_bActive;
    Vector4 m_Start;
    Vector4 m_Current;
    int32_t m_nValue;
    float m_fTime;  // 0..1
    uint8_t m_aColor[4];
    float m_fTextSize;
    const char* m_pText;  // not owned
    bool m_bCentred;
  };

  CFlyingScoresNode();

  // The "default" font and its two faces, from the program's resources.
  void Init();
  // Only for a value of at least 1, in the first free slot; nothing while all ten fly.
  void Spawn(const Vector4& position, const uint8_t (&color)[4], const char* text, float textSize, int32_t value);
  void Update(float step);
  // Every slot free and white, its text size 30.
  void Reset() override;
  void Render() override;

  const SSlot& GetSlot(int32_t index) const { return m_aSlots[index]; }
  CFont* m_pFont = nullptr;

 private:
  SSlot m_aSlots[kSlotCount];
};

}  // namespace Pannato
