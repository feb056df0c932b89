/*
 * Draws the HUD's money counter. Create binds the text node to the "HUD" layout's score object and
 * makes the background sprite. Each Render then draws the background scaled, followed by the
 * formatted value with the layout's font size scaled for that one draw.
 */
#include "Src/Gui/PN_GuiScore.h"

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Fulcra/Core/CStr.h"
#include "Src/Game/PN_MoneyText.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_HudSprite.h"
#include "Src/Gui/PN_TextObjectNode.h"
#include "Src/Gui/PN_WholeNumber.h"

namespace Pannato {

CGuiScore::CGuiScore() : ISceneNode("gui score"), m_pText(new CTextObjectNode("score text")) {}

CGuiScore::~CGuiScore() {
  delete m_pBackground;
  delete m_pText;
}

void CGuiScore::Create() {
  Kestrom::CLayout2D& layout = LoadedLayout("HUD");
  m_pText->m_pObject = &FindLayoutObject(layout, "root/score0");
  // The layout's own size is kept so Render can put it back after scaling.
  m_fTextSize = m_pText->m_pObject->m_fFontSize;
  // Any earlier background is freed first, so calling Create again does not leak it.
  delete m_pBackground;
  m_pBackground = MakeHudSprite(layout, "root/score/scoreTex", "sprite bg");
  // The result is unused; this lookup only makes a missing dummy object fatal.
  FindLayoutObject(layout, "root/score/scoreDummy");
}

const char* CGuiScore::FormatText() { return FormatMoney(SCharBuf(m_szText), MoneyFormat(), WholeNumber(m_fScore)); }

void CGuiScore::Render() {
  // Nothing draws until Create has made the background.
  if (!m_pBackground) return;
  RenderScaled(*m_pBackground, m_fScaleX, m_fScaleY);
  // The text object is the HUD's own: its size follows the scale while it draws.
  m_pText->m_pObject->m_fFontSize = m_fTextSize * m_fScaleY;
  m_pText->m_pTextOverride = FormatText();
  m_pText->Render();
  m_pText->m_pObject->m_fFontSize = m_fTextSize;
}

}  // namespace Pannato
