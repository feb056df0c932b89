#include "Framework/App/ksSystemInfoNode.h"

#include "Framework/App/ksFontLayoutKeeper.h"
#include "Framework/Scene/ksSceneRoutines.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/CTriangle2D.h"

namespace Kestrom {

namespace {

const uint8_t kFull = 0x80;
const float kBoxPadding = 20.0f;  // above and below the text together

}  // namespace

CSystemInfoNode::CSystemInfoNode(CFont* font)
    : ISceneNode("SystemInfoNode"),
      m_szMessage("Test system text!"),
      m_pFont(font),
      m_pInputWarning(std::make_unique<CInputWarning>()) {
  m_pInputWarning->Init();
}

CSystemInfoNode::~CSystemInfoNode() { m_pInputWarning->Clear(); }

void CSystemInfoNode::AppendMessageLine(const char* text) {
  m_szMessage += text;
  m_szMessage += "\n";
}

void CSystemInfoNode::Render() {
  if (!m_szMessage.IsEmpty() && m_pFont) DrawMessage();
  m_pInputWarning->Render();
}

// The box is as wide as the text may be plus a margin, as tall as the text plus its padding.
// The font leaves the render states to its users: these are set here.
void CSystemInfoNode::DrawMessage() {
  SetOverlayRenderStates();
  CFontLayoutKeeper keeper(*m_pFont);
  m_pFont->SetColor4(kFull, kFull, kFull, kFull);
  m_pFont->SetShadow(1.0f, 1.0f, 0, 0, 0);
  m_pFont->SetScale(kTextHeight / m_pFont->GetLineHeight());
  m_pFont->SetWrapWidth(kLineWidth);
  m_pFont->SetAlignment(1, 1);
  m_pFont->SetPosition(m_fX, m_fY);
  float width = 0, height = 0;
  m_pFont->GetTextSize(m_szMessage.GetText(), 0, &width, &height);
  const float halfWidth = kBoxWidth / 2, halfHeight = (height + kBoxPadding) / 2;
  TriBatch2D_Begin(nullptr);
  TriBatch2D_AddQuadFlat(0, 0, 0, kFull, {m_fX - halfWidth, m_fY - halfHeight}, {m_fX - halfWidth, m_fY + halfHeight},
                         {m_fX + halfWidth, m_fY + halfHeight}, {m_fX + halfWidth, m_fY - halfHeight});
  TriBatch2D_End();
  m_pFont->Printf("%s", m_szMessage.GetText());
  m_pFont->Flush();
  m_pFont->SetShadow(0, 0, 0, 0, 0);
}

}  // namespace Kestrom
