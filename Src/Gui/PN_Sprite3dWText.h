#pragma once

#include "Framework/Scene/ksSprite3DNode.h"

class CFont;

namespace Pannato {

// A sprite with a caption printed over its projected centre.
class CSprite3dWText : public Kestrom::CSprite3DNode {
 public:
  static const int kTextLength = 100;

  explicit CSprite3dWText(const char* name) : CSprite3DNode(name) {}

  // The sprite at its size plus the size offset, then its text, when it has a font.
  void Render() override;

  CFont* m_pFont = nullptr;
  float m_fTextOffsetX = 0.0f;
  float m_fTextOffsetY = 0.0f;
  float m_fWidth = 0.0f, m_fHeight = 0.0f;
  float m_fSizeOffsetX = 0.0f, m_fSizeOffsetY = 0.0f;
  char m_szText[kTextLength] = {};
};

}  // namespace Pannato
