/*
 * Draws one of two texts at a world point projected to the screen, in the "system" font. Init
 * loads the font and selects the first text, and Render sets position, alignment, scale and colour
 * before printing the selected one.
 */
#include "Src/Gui/PN_AnimatedTextNode.h"

#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/RenderStates.h"
#include "Src/Gui/PN_GuiNodes.h"

namespace Pannato {

void CAnimatedTextNode::Init() {
  Kestrom::CResourceFont* font = Kestrom::GetFontResource(Kestrom::CResourceManager::Get(), "system");
  if (!font) FATAL("No Font resource \"system\"");
  if (!font->IsLoaded()) font->Load();
  m_pFont = font->GetFont();
  m_bFirst = true;
}

void CAnimatedTextNode::Render() {
  if (!m_pFont || (!m_pFirstText && !m_pSecondText)) return;
  Vector4 screen;
  // A point that does not project onto the screen draws nothing this frame.
  if (!ProjectToScreen(Vector3{m_Position.x, m_Position.y, m_Position.z, 0}, &screen)) return;
  m_pFont->SetPosition(screen.x, screen.y);
  m_pFont->SetAlignment(m_nHorizAlign, m_nVertAlign);
  // The scale makes one line as tall as the text size; a size of 30 over a line height of 60 gives
  // 0.5.
  m_pFont->SetScale(m_fTextSize / m_pFont->GetLineHeight());
  m_pFont->SetColor4(m_aColor[0], m_aColor[1], m_aColor[2], m_aColor[3]);
  const char* text = m_bFirst ? m_pFirstText : m_pSecondText;
  m_pFont->Printf("%s", text ? text : "EMPTY STRING");
  FlushText(*m_pFont);
}

}  // namespace Pannato
