/*
 * Draws a speech bubble: a frame of sprite pieces around either the bubble's own font text or a
 * stack of layout text objects, which it draws through its text node. Update advances the bubble's
 * own clock and derives its alpha from the opening or closing schedule. SetText, or AddEntry and
 * ArrangeEntries, set the width and height that MakePieces turns into corners, edges and a fill
 * around the position. Render draws the pieces first, then lays out the font again and prints the
 * text with depth testing off, so the text lies over the frame. Create must run first: without the
 * font nothing is measured or drawn.
 */
#include "Src/Gui/PN_TextBubble.h"

#include <algorithm>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSceneRoutines.h"
#include "Framework/Scene/ksSprite3DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Math/Scalar.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/RenderStates.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_TextObjectNode.h"

namespace Pannato {

namespace {

const float kPi = 3.14159265f;
const float kHalfPi = kPi / 2;
// The font measures 512 units to the screen's height, which is 2 bubble units.
const float kUnitsPerMeasure = 2.0f / 512.0f;
const float kPieceSize = 0.1f;
// The rim is drawn centred on the bubble's edge: stacked entries get its width more, half on
// either side, so that the widest keeps clear of it.
const float kEntriesRimRoom = kPieceSize;
const float kMinMeasure = 0.0001f;
const float kMinWidth = 0.001f, kMaxWidth = 3.0f;
const float kMinHeight = 0.2f, kMaxHeight = 1.0f;
const float kHeightMargin = 0.001f;
const float kEntryLineFactor = 1.05f;
const float kLineSpacingShare = 0.25f;
const uint8_t kStarSlot = 1;
const uint32_t kStarFlags = 2;  // untinted, sized to the line step
const float kStarScale = 2.0f;
const float kFullByte = 128.0f;
const float kAnnouncementTextSize = 25.0f;
const float kAnnouncementWrapWidth = 400.0f;

// The font's size of a text: no smaller than a hair, so that nothing measures as nothing.
void Measure(CFont& font, const char* text, float& width, float& height) {
  font.GetTextSize(text, 0, &width, &height);
  width = std::max(width, kMinMeasure);
  height = std::max(height, kMinMeasure);
}

void SetDepthOff() {
  DepthTestOff();
  DepthWriteOff();
}

void SetDepthOn() {
  DepthTestOn();
  DepthWriteOn();
}

}  // namespace

// The text node and sprite are created here and deleted by the destructor; room for two entries is
// reserved up front.
CTextBubble::CTextBubble(const char* name)
    : ISceneNode(name),
      m_pTextNode(new CTextObjectNode("text bubble textobjectnode")),
      m_pSprite(new Kestrom::CSprite3DNode("text bubble sprite")) {
  m_aEntries.reserve(2);
  m_pSprite->m_nRenderMethod = Kestrom::CSprite3DNode::RENDER_OWN_AXES;
}

CTextBubble::~CTextBubble() {
  delete m_pSprite;
  delete m_pTextNode;
}

void CTextBubble::Create() {
  m_pCorner = ResidentJptTexture("textbubble_corner");
  m_pEdge = ResidentJptTexture("textbubble_edge");
  m_pFill = ResidentJptTexture("textbubble_fill");
  m_pStar = ResidentJptTexture("textbubble_star");
  m_pFont = LoadedFont("default");
  // The star is bound to the font's page slot 1 and needs m_pStar loaded just above.
  m_pFont->SetPageTexture(kStarSlot, m_pStar, kStarFlags, kStarScale);
}

void CTextBubble::Reset() {
  m_bClosing = false;
  m_fTime = 0.0f;
  m_fAlpha = 1.0f;
}

void CTextBubble::Update(float step) {
  if (!m_bActive) return;
  if (m_bClosing) {
    UpdateClosing(step);
  } else {
    UpdateOpening(step);
  }
}

// Alpha is 0 until the delay, rises linearly across the fade-in, then stays 1, and the time stops
// advancing. Example: delay 1, fade-in 2 and time 2 give alpha 0.5. With a fade-in of 0 the middle
// branch is never reached, so there is no division by zero.
void CTextBubble::UpdateOpening(float step) {
  if (m_fTime < m_fDelay) {
    m_fAlpha = 0.0f;
  } else if (m_fTime < m_fDelay + m_fFadeInTime) {
    m_fAlpha = Clamp((m_fTime - m_fDelay) / m_fFadeInTime, 0.0f, 1.0f);
  } else {
    m_fAlpha = 1.0f;
    return;
  }
  m_fTime += step;
}

// Alpha holds at 1 until the close time, falls linearly across the fade-out, and then the bubble
// deactivates with its time back at 0. Example: close time 3, fade-out 1 and time 3.25 give alpha
// 0.75.
void CTextBubble::UpdateClosing(float step) {
  if (m_fTime < m_fCloseTime) {
    m_fAlpha = 1.0f;
  } else if (m_fTime < m_fCloseTime + m_fFadeOutTime) {
    m_fAlpha = Clamp(1.0f - (m_fTime - m_fCloseTime) / m_fFadeOutTime, 0.0f, 1.0f);
  } else {
    m_bActive = false;
    m_fTime = 0.0f;
    return;
  }
  m_fTime += step;
}

void CTextBubble::SetText(const char* text) {
  // Null and empty input both become the text NULL, so there is always something to measure.
  m_szText = text && *text ? text : "NULL";
  float width = kMinMeasure, height = kMinMeasure;
  if (m_pFont) {
    // The font is laid out before measuring, so the size reflects the bubble's scale, wrap width
    // and line spacing.
    LayoutText();
    Measure(*m_pFont, m_szText.GetText(), width, height);
  }
  // Font units become bubble units at 2/512 each, and widths also scale by the camera aspect.
  // Example: 256 units wide at aspect 1.5 gives 256 x 2/512 x 1.5 = 1.5, inside the 0.001 to 3
  // clamp.
  m_fWidth = Clamp(width * kUnitsPerMeasure * Kestrom::GetCameraAspect(), kMinWidth, kMaxWidth);
  // A one-line text is still at least 0.2 high, plus the margin.
  m_fHeight = Clamp(height * kUnitsPerMeasure, kMinHeight, kMaxHeight) + kHeightMargin;
}

void CTextBubble::AddEntry(Kestrom::SLayoutObject* text) {
  m_aEntries.push_back({text, 0.0f, 0.0f, 0.0f, 0.0f});
  ArrangeEntries();
}

void CTextBubble::ArrangeEntries() {
  const float aspect = Kestrom::GetCameraAspect();
  m_fWidth = 0.0f;
  m_fHeight = 0.0f;
  for (SEntry& entry : m_aEntries) {
    float width = kMinMeasure, height = kMinMeasure;
    CFont* font = entry.m_pText->m_pFont;
    // The shared node is pointed at each entry in turn so that GetText resolves that entry's text;
    // afterwards it still points at the last one.
    m_pTextNode->m_pObject = entry.m_pText;
    const char* text = m_pTextNode->GetText();
    if (font && text) {
      Kestrom::ApplyTextStyleToFont(*font, *entry.m_pText);
      // Measured as the text node draws it: fitted to the window.
      font->FitAspectToWindow();
      Measure(*font, text, width, height);
    }
    entry.m_fWidth = width * kUnitsPerMeasure * aspect;
    // Each entry is taken 1.05 times its measured height, which leaves room between stacked lines.
    entry.m_fHeight = height * kUnitsPerMeasure * kEntryLineFactor;
    m_fWidth = std::max(m_fWidth, entry.m_fWidth);
    m_fHeight += entry.m_fHeight;
  }
  m_fWidth += kEntriesRimRoom;
  // Position y is added here and subtracted below, so the offsets are relative to the centre and a
  // moved bubble needs no new arrangement.
  float cursor = m_Position.y + m_fHeight / 2;
  for (SEntry& entry : m_aEntries) {
    entry.m_fOffsetX = 0.0f;
    entry.m_fOffsetY = cursor - entry.m_fHeight / 2 - m_Position.y;
    cursor -= entry.m_fHeight;
  }
}

void CTextBubble::LayoutText() {
  if (!m_pFont) return;
  Vector4 screen;
  // Where the centre does not project, the font keeps its previous position.
  if (ProjectToScreen(Vector3{m_Position.x, m_Position.y, 0, 0}, &screen)) m_pFont->SetPosition(screen.x, screen.y);
  m_pFont->SetAlignment(1, 1);
  m_pFont->FitAspectToWindow();
  const uint8_t* c = m_aColor;
  m_pFont->SetColor(c[0], c[1], c[2], c[3], c[0], c[1], c[2], c[3]);
  // The scale maps the font's line height to the text size: size 20 over a line height of 40 gives
  // 0.5.
  m_pFont->SetScale(m_fTextSize / m_pFont->GetLineHeight());
  m_pFont->SetWrapWidth(m_fWrapWidth);
  // A wrap width halves the font's spaces, which runs a bubble's words together.
  m_pFont->SetHalfSpace(false);
  // Line spacing is a quarter of the text size: 20 gives 5.
  m_pFont->SetLineSpacing(m_fTextSize * kLineSpacingShare);
}

// Alpha 1 gives 128 and alpha 0.5 gives 64.
uint8_t CTextBubble::GetPieceAlpha() const { return uint8_t(m_fAlpha * kFullByte); }

// Corners sit on the rectangle's corners and are turned in quarter steps. Edges span the width or
// height less one piece size, each centred on its side. Example: 1 x 0.5 gives top and bottom
// edges 0.9 long, side edges 0.4 long and a 0.9 x 0.4 fill.
uint32_t CTextBubble::MakePieces(SPiece (&pieces)[kMaxPieces]) const {
  const float x = m_Position.x, y = m_Position.y;
  const float left = x - m_fWidth / 2, right = x + m_fWidth / 2;
  const float top = y + m_fHeight / 2, bottom = y - m_fHeight / 2;
  const float across = m_fWidth - kPieceSize, down = m_fHeight - kPieceSize;
  const SPiece frame[] = {
      {m_pCorner, kPieceSize, kPieceSize, left, top, 0.0f},
      {m_pCorner, kPieceSize, kPieceSize, right, top, -kHalfPi},
      {m_pCorner, kPieceSize, kPieceSize, left, bottom, kHalfPi},
      {m_pCorner, kPieceSize, kPieceSize, right, bottom, kPi},
      {m_pEdge, across, kPieceSize, x, top, 0.0f},
      {m_pEdge, across, kPieceSize, x, bottom, kPi},
      {m_pEdge, down, kPieceSize, left, y, kHalfPi},
      {m_pEdge, down, kPieceSize, right, y, -kHalfPi},
  };
  uint32_t count = 0;
  for (const SPiece& piece : frame) pieces[count++] = piece;
  // The fill is added only when the height exceeds one piece size, so the count is 8 or 9.
  if (down > 0.0f) pieces[count++] = {m_pFill, across, down, x, y, 0.0f};
  return count;
}

void CTextBubble::Render() {
  if (!m_bActive || !m_pFont) return;
  RenderPieces();
  // Laid out again each frame, so the font follows the bubble's current position, colour and size.
  LayoutText();
  SetDepthOff();
  RenderText();
  SetDepthOn();
}

void CTextBubble::RenderPieces() {
  SPiece pieces[kMaxPieces];
  const uint32_t count = MakePieces(pieces);
  Kestrom::CSpriteData& sprite = m_pSprite->GetSpriteData();
  // Each piece takes 128 on every colour channel, and only its alpha follows the fade.
  sprite.SetColour(128, 128, 128, GetPieceAlpha());
  for (uint32_t i = 0; i < count; ++i) {
    const SPiece& piece = pieces[i];
    // Only the edges repeat their picture along their length.
    const bool edge = piece.m_pTexture == m_pEdge;
    m_pSprite->m_nAddressU = edge ? ADDRESS_WRAP : ADDRESS_CLAMP;
    m_pSprite->m_nAddressV = ADDRESS_CLAMP;
    sprite.SetTexture(piece.m_pTexture);
    sprite.SetSize(piece.m_fWidth, piece.m_fHeight);
    sprite.SetAngle(piece.m_fAngle);
    m_pSprite->SetPosition({piece.m_fX, piece.m_fY, 0, 0});
    m_pSprite->Render();
  }
}

void CTextBubble::RenderText() {
  // With no entries the bubble prints its own text with its font; otherwise each entry is drawn
  // through the text node.
  if (m_aEntries.empty()) {
    if (!m_pFont) return;
    const uint8_t* c = m_aColor;
    // The colour's alpha is scaled by the fade: 128 at 0.5 gives 64.
    const uint8_t alpha = uint8_t(float(c[3]) * m_fAlpha);
    m_pFont->SetColor(c[0], c[1], c[2], alpha, c[0], c[1], c[2], alpha);
    m_pFont->Printf("%s", m_szText.GetText());
    FlushText(*m_pFont);
    return;
  }
  for (const SEntry& entry : m_aEntries) {
    Kestrom::SLayoutObject& text = *entry.m_pText;
    const float place[2] = {m_Position.x + entry.m_fOffsetX + m_fEntryOffsetX,
                            m_Position.y + entry.m_fOffsetY + m_fEntryOffsetY};
    const uint32_t alpha = uint32_t(float(m_aColor[3]) * m_fAlpha);
    // Only the top byte of the entry's colour is replaced, and the faded alpha stays in the
    // entry's object after drawing.
    text.m_nColor = (text.m_nColor & 0x00FFFFFFu) | (alpha << 24);
    m_pTextNode->m_pObject = &text;
    // The override points at a local array, so it is cleared right after Render.
    m_pTextNode->m_pPositionOverride = place;
    m_pTextNode->Render();
    m_pTextNode->m_pPositionOverride = nullptr;
  }
}

CTextBubble* MakeAnnouncementBubble(Kestrom::CSceneManager& scene, const char* name, const char* group) {
  auto* bubble = new CTextBubble(name);
  bubble->Create();
  bubble->m_fTextSize = kAnnouncementTextSize;
  bubble->m_fWrapWidth = kAnnouncementWrapWidth;
  std::copy(kAnnouncementInk, kAnnouncementInk + 4, bubble->m_aColor);
  scene.AddNode(bubble, group);
  return bubble;
}

}  // namespace Pannato
