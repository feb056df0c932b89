#pragma once

#include "Framework/Scene/ksSceneNode.h"

namespace Pannato {

class CSpriteLayoutObj;
class CTextObjectNode;

// The day's money on the HUD: the whole number in the language's money format over a
// background, both from the layout "HUD". The game sets the value every frame. The scale
// multiplies the background's size about its centre and the text's size. Main thread only.
class CGuiScore : public Kestrom::ISceneNode {
 public:
  CGuiScore();
  ~CGuiScore() override;

  // The text "root/score0" and the background "root/score/scoreTex"; the layout or an object
  // missing is fatal.
  void Create();
  void Reset() override { m_fScore = 0.0f; }
  void Render() override;

  // The value truncated toward zero within int32_t, in the money format: what Render draws.
  const char* FormatText();

  float m_fScore = 0.0f;
  float m_fScaleX = 1.0f;
  float m_fScaleY = 1.0f;

 private:
  CSpriteLayoutObj* m_pBackground = nullptr;
  CTextObjectNode* m_pText;
  float m_fTextSize = 0.0f;  // the layout's
  char m_szText[32] = {};    // room for "$-2147483648" and a format's longer sign
};

}  // namespace Pannato
