/*
 * Queues debug texts for the frame in a fixed array, each with its owner, position, height and
 * colour. Render prints only the given owner's texts through the caller's font. NewFrame empties
 * the queue and puts the row cursor back at the top left, so unpositioned texts start again from
 * there.
 */
#include "Framework/App/ksDR_Text2D.h"

#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/RenderStates.h"

namespace Kestrom::Debug {

bool CDR_Text2D::AddText(int32_t ownerId, const char* text, float x, float y, float size, SColorBytes colour) {
  if (m_nCount >= kCapacity) return false;
  m_aRequests[static_cast<size_t>(m_nCount++)] = SRequest{ownerId, CStr(text), x, y, size, colour};
  return true;
}

bool CDR_Text2D::AddText(int32_t ownerId, const char* text, SColorBytes colour) {
  const float y = m_fCursorY;
  // The row moves down even when the add below fails because the queue is full.
  m_fCursorY += m_fLineStep;
  return AddText(ownerId, text, m_fCursorX, y, kTextSize, colour);
}

void CDR_Text2D::Render(int32_t ownerId) {
  if (!m_pFont) return;
  DepthTestOff();
  for (const SRequest& request : Requests()) {
    if (request.m_nOwnerId != ownerId) continue;
    m_pFont->SetShadow(static_cast<float>(m_nShadowX), static_cast<float>(m_nShadowY), 0, 0, 0);
    // The scale is the wanted height over the font's line height: size 16 with a line height of 32
    // gives a scale of 0.5.
    m_pFont->SetScale(request.m_fSize / m_pFont->GetLineHeight());
    const SColorBytes& colour = request.m_Colour;
    m_pFont->SetColor4(colour.red, colour.green, colour.blue, colour.alpha);
    m_pFont->SetPosition(request.m_fX, request.m_fY);
    m_pFont->Printf("%s", request.m_szText.GetText());
  }
  m_pFont->Flush();
  DepthTestOn();
}

void CDR_Text2D::NewFrame() {
  m_nCount = 0;
  m_fCursorX = kLeft;
  m_fCursorY = kTop;
  m_fLineStep = kLineStep;
}

void CDR_Text2D::Remove(int32_t ownerId) {
  for (SRequest& request : Requests()) {
    if (request.m_nOwnerId == ownerId) request.m_nOwnerId = kRemoved;
  }
}

}  // namespace Kestrom::Debug
