/*
 * Draws the sprite at its width and height plus the size offsets, then prints its caption at the
 * screen point its position projects to, moved by the text offset.
 */
#include "Src/Gui/PN_Sprite3dWText.h"

#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/RenderStates.h"
#include "Src/Gui/PN_GuiNodes.h"

namespace Pannato {

void CSprite3dWText::Render() {
  GetSpriteData().SetSize(m_fWidth + m_fSizeOffsetX, m_fHeight + m_fSizeOffsetY);
  CSprite3DNode::Render();
  const Vector4 position = GetPosition();
  Vector4 screen;
  // No caption when there is no font or the position does not project.
  if (!m_pFont || !ProjectToScreen(Vector3{position.x, position.y, position.z, 0}, &screen)) return;
  m_pFont->SetPosition(screen.x + m_fTextOffsetX, screen.y + m_fTextOffsetY);
  // The caption always ends inside the buffer, even if it fills all 100 bytes.
  m_szText[kTextLength - 1] = '\0';
  m_pFont->Printf("%s", m_szText);
  FlushText(*m_pFont);
}

}  // namespace Pannato
