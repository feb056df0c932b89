#pragma once

#include <cstdint>

#include "Framework/Scene/ksSceneNode.h"
#include "Fulcra/Math/Vector4.h"

class CFont;

namespace Pannato {

// One of two texts at a point of the world, chosen by the selector, in the "system" font.
class CAnimatedTextNode : public Kestrom::ISceneNode {
 public:
  CAnimatedTextNode() : ISceneNode("animated text") {}

  // The "system" font from the program's resources; the first text selected.
  void Init();
  void Reset() override {}
  // Nothing while neither text is set; "EMPTY STRING" when the selected one is not.
  void Render() override;

  Vector4 m_Position = {};
  bool m_bFirst = false;
  const char* m_pFirstText = nullptr;
  const char* m_pSecondText = nullptr;
  CFont* m_pFont = nullptr;
  int32_t m_nHorizAlign = 1;
  int32_t m_nVertAlign = 1;
  float m_fTextSize = 30.0f;
  uint8_t m_aColor[4] = {128, 128, 128, 128};
};

}  // namespace Pannato
