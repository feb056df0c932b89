#include "Src/Gui/PN_PauseMenuOldNode.h"

#include <iterator>

#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/CTriangle2D.h"
#include "Fulcra/Render/PrimitiveBatch.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"

namespace Pannato {

namespace {

// Text and shadow colours by button state; any state past the table draws as state 1.
struct STextColours {
  uint8_t text[4];
  uint8_t shadow[3];
};
const STextColours kStateColours[] = {
    {{32, 32, 32, 128}, {64, 64, 64}},
    {{0, 0, 0, 128}, {96, 96, 96}},
    {{96, 96, 96, 128}, {0, 0, 0}},
    {{112, 112, 112, 128}, {0, 0, 0}},
};
const float kShadowOffset = 1.0f;
const float kTextMarginWidth = 20.0f;  // text scales left free across a button

// Every quad white and opaque, texture coordinates as the batch gives them.
void Quad(const SPoint2D& p0, const SPoint2D& p1, const SPoint2D& p2, const SPoint2D& p3) {
  TriBatch2D_AddQuad(128, 128, 128, 128, p0, p1, p2, p3);
}

}  // namespace

CPauseMenuOldNode::CPauseMenuOldNode(const char* name, const SLook& look) : ISceneNode(name), m_Look(look) {}

void CPauseMenuOldNode::Append(const char* text, float offsetX, float offsetY, uint32_t state) {
  m_aItems.push_back({text, offsetX, offsetY, state});
}

void CPauseMenuOldNode::Render() {
  const float k = 1.0f / GetAspectRatio();
  SetWorldMatrix(Matrix4::Identity());
  // The whole screen frame: 511 is the last of the 512 steps.
  SetViewport512(0, 511, 0, 511);
  ResetSpriteAddressModes();
  CullOff();
  DrawPanel(k);
  for (const SPauseMenuOldItem& item : m_aItems) DrawItem(item, k);
  m_Look.m_pFont->Flush();
}

// The corners map texture point (0, 1) to the panel's outer corner and turn a quarter
// clockwise from one to the next; the edges have v = 1 outside.
void CPauseMenuOldNode::DrawPanel(float k) const {
  const float cx = m_Look.m_fCentreX, cy = m_Look.m_fCentreY, t = m_Look.m_fBorder, u = k * t;
  const float left = cx - k * m_Look.m_fWidth / 2, right = cx + k * m_Look.m_fWidth / 2;
  const float top = cy - m_Look.m_fHeight / 2, bottom = cy + m_Look.m_fHeight / 2;
  if (m_Look.m_pBackground) {
    // Across, the background reaches half a border (t / 2, not u / 2) under each edge.
    const float x = k * (m_Look.m_fWidth - 2 * t) / 2 + t / 2, y = m_Look.m_fHeight / 2 - t / 2;
    TriBatch2D_Begin(m_Look.m_pBackground);
    Quad({cx + x, cy - y}, {cx + x, cy + y}, {cx - x, cy + y}, {cx - x, cy - y});
    TriBatch2D_End();
  }
  TriBatch2D_Begin(m_Look.m_pCorner);
  Quad({left, top + t}, {left, top}, {left + u, top}, {left + u, top + t});
  Quad({right - u, top}, {right, top}, {right, top + t}, {right - u, top + t});
  Quad({right, bottom - t}, {right, bottom}, {right - u, bottom}, {right - u, bottom - t});
  Quad({left + u, bottom}, {left, bottom}, {left, bottom - t}, {left + u, bottom - t});
  TriBatch2D_End();
  TriBatch2D_Begin(m_Look.m_pEdge);
  Quad({left + u, top + t}, {left + u, top}, {right - u, top}, {right - u, top + t});
  Quad({right - u, top + t}, {right, top + t}, {right, bottom - t}, {right - u, bottom - t});
  Quad({right - u, bottom - t}, {right - u, bottom}, {left + u, bottom}, {left + u, bottom - t});
  Quad({left + u, bottom - t}, {left, bottom - t}, {left, top + t}, {left + u, top + t});
  TriBatch2D_End();
}

void CPauseMenuOldNode::DrawItem(const SPauseMenuOldItem& item, float k) {
  const float px = m_Look.m_fCentreX + item.m_fOffsetX, py = m_Look.m_fCentreY + item.m_fOffsetY;
  const float half = k * m_Look.m_fButtonWidth / 2, up = m_Look.m_fButtonHeight / 2;
  const float cap = k * m_Look.m_fButtonHeight / 4;
  TriBatch2D_Begin(m_Look.m_pButtonMiddle);
  Quad({px - half + cap, py + up}, {px - half + cap, py - up}, {px + half - cap, py - up}, {px + half - cap, py + up});
  TriBatch2D_End();
  TriBatch2D_Begin(m_Look.m_pButtonCap);
  Quad({px - half, py + up}, {px - half, py - up}, {px - half + cap, py - up}, {px - half + cap, py + up});
  Quad({px + half, py + up}, {px + half, py - up}, {px + half - cap, py - up}, {px + half - cap, py + up});
  TriBatch2D_End();
  SetItemTextStyle(item.m_nState);
  const float s = m_Look.m_fTextScale;
  PrintFitted(item.m_szText.GetText(), px, py, k * (m_Look.m_fButtonWidth - kTextMarginWidth * s),
              m_Look.m_fButtonHeight - kTextHeight * s);
}

void CPauseMenuOldNode::SetItemTextStyle(uint32_t state) {
  CFont& font = *m_Look.m_pFont;
  const float s = m_Look.m_fTextScale;
  font.SetMonospace(false);
  font.FitAspectToWindow();
  // Only the height follows s: the width of a glyph keeps its fitted aspect.
  font.SetAspect(font.GetAspect() / s);
  font.SetScale(kTextHeight * s / font.GetLineHeight());
  font.SetAlignment(1, 1);
  const STextColours& colours = kStateColours[state < std::size(kStateColours) ? state : 1];
  const uint8_t* c = colours.text;
  font.SetColor(c[0], c[1], c[2], c[3], c[0], c[1], c[2], c[3]);
  font.SetShadow(kShadowOffset, kShadowOffset, colours.shadow[0], colours.shadow[1], colours.shadow[2]);
}

float CPauseMenuOldNode::PrintFitted(const char* text, float x, float y, float maxWidth, float maxHeight) {
  CFont& font = *m_Look.m_pFont;
  const float lineHeight = font.GetLineHeight(), start = font.GetScale() * lineHeight;
  float size = start;
  font.SetWrapWidth(maxWidth);
  font.SetHalfSpace(false);
  font.SetScale(start / lineHeight);
  font.SetPosition(x, y);
  for (;;) {
    float width = 0.0f, height = 0.0f;
    font.GetTextSize(text, 0, &width, &height);
    // A scale of 0 or less would never shrink the text to the smallest size.
    const bool fits = width <= maxWidth && height <= maxHeight;
    if (fits || size <= kSmallestText || !(m_Look.m_fTextScale > 0.0f)) break;
    size -= m_Look.m_fTextScale;
    font.SetScale(size / lineHeight);
  }
  // A caption is printed as it stands, "%" included.
  font.Printf("%s", text);
  font.SetScale(start / lineHeight);
  return size;
}

}  // namespace Pannato
