/*
 * Draws outlined text by printing it four times in the outline colour at offsets around a point
 * through the font interface, and draws a two-colour untextured quad; the effect owns its font and
 * deletes it when destroyed.
 */
#include "Fulcra/Render/CFontFX.h"

#include <initializer_list>

#include "Fulcra/Render/CTriangle2D.h"

CFontFX::CFontFX(IOutlineFont* font, float x, float y, float outline, const SColorBytes& outlineColor)
    : m_fX(x), m_fY(y), m_fOutline(outline), m_OutlineColor(outlineColor), m_pFont(font) {}

CFontFX::~CFontFX() { delete m_pFont; }

void CFontFX::Outline(const char* text, float x, float y) {
  const float d = m_fOutline;
  // Horizontal offsets are twice the vertical ones; with an outline of 1 the copies land at
  // (-2,-1), (2,-1), (-2,1) and (2,1) from the point.
  const SPoint2D kOffsets[4] = {{-2 * d, -d}, {2 * d, -d}, {-2 * d, d}, {2 * d, d}};
  m_pFont->SetColor4(m_OutlineColor.red, m_OutlineColor.green, m_OutlineColor.blue, m_OutlineColor.alpha);
  for (const SPoint2D& offset : kOffsets) {
    m_pFont->SetPosition(x + offset.x, y + offset.y);
    m_pFont->Printf("%s", text);
  }
  // The position goes back to the effect's stored point, not to x and y. The colour stays the
  // outline colour, so the caller sets the text colour again before printing over the copies.
  m_pFont->SetPosition(m_fX, m_fY);
}

void CFontFX::GradientQuad(const SPoint2D& p0, const SPoint2D& p1, const SPoint2D& p2, const SPoint2D& p3) {
  TriBatch2D_Begin(nullptr);
  for (const SPoint2D* p : {&p0, &p1, &p2, &p0, &p2, &p3}) {
    // Vertices are matched by address, so p0 and p1 get red and p2 and p3 get blue, even when p0
    // appears twice.
    const bool red = p == &p0 || p == &p1;
    TriBatch2D_AddVertex(red ? 128 : 0, 0, red ? 0 : 128, p->x, p->y);
  }
  TriBatch2D_End();
}
