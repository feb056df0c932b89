/*
 * Prints one layout text object with its font at a world position projected to the screen.
 * PreparedFont sets the font's wrap width, position, scale, aspect and alignment, then shrinks the
 * scale when the text is wider than its fit width. Render and GetWorldBox both go through it, so
 * the box matches what is printed. Render then colours the text with the object's colour, fades
 * its alpha by m_fAlpha and flushes it with depth testing set from m_bDepthTest.
 */
#include "Src/Gui/PN_TextObjectNode.h"

#include <algorithm>

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Gui/PN_GuiNodes.h"

namespace Pannato {

namespace {

const float kNoWrap = 65535.0f;
// Half the virtual screen's width, in its units.
const float kVirtualHalfWidth = 256.0f;

// A world unit is a 2 x aspect-wide screen's 512 units; without a camera the width stands.
float VirtualWidth(float worldWidth) {
  // The world width is divided by the screen's 2 x aspect world units and multiplied by the 512
  // virtual units. Example: aspect 1.5 and width 0.6 give 0.6 / 3 x 512 = 102.4.
  return HasCurrentCamera() ? worldWidth / (2.0f * GetCurrentCamera()->GetAspect()) * 2.0f * kVirtualHalfWidth
                            : worldWidth;
}

uint8_t ScaledAlpha(uint8_t alpha, float factor) { return uint8_t(float(alpha) * factor); }

void SetDepthTesting(bool on) {
  if (on) {
    DepthTestOn();
    DepthWriteOn();
  } else {
    DepthTestOff();
    DepthWriteOff();
  }
}

}  // namespace

CTextObjectNode::CTextObjectNode(const char* name) : ISceneNode(name) {}

const char* CTextObjectNode::GetText() const {
  if (m_pTextOverride) return m_pTextOverride;
  return m_pObject ? GetObjectText(*m_pObject, m_pDictionary) : nullptr;
}

const char* GetObjectText(const Kestrom::SLayoutObject& object, Kestrom::CXmlDictionary* dictionary) {
  if (object.m_nTextSource == Kestrom::SLayoutObject::kPlainText) return object.m_szText.GetText();
  if (object.m_nTextSource == Kestrom::SLayoutObject::kDictionaryText && dictionary) {
    return dictionary->GetPhrase(object.m_szPhraseId.GetText());
  }
  return nullptr;
}

float CTextObjectNode::GetWrapWidth() const {
  float width = m_pObject->m_fWrapWidth;
  if (m_bWrapInLayoutUnits) width = VirtualWidth(width);
  // Only a justified object wraps, and a width of 65535 or more also counts as no wrap.
  return m_pObject->m_bJustify && width < kNoWrap ? width : kNoWrap;
}

float CTextObjectNode::GetFitWidth() const {
  if (m_fFitWidth > 0.0f) return VirtualWidth(m_fFitWidth);
  // A text that wraps keeps to its width by its lines.
  if (m_pObject->m_bJustify) return 0.0f;
  return m_bWrapInLayoutUnits ? VirtualWidth(m_pObject->m_fWrapWidth) : m_pObject->m_fWrapWidth;
}

// Example: a box 2 wide and 0.5 high leaves 1.5. A box higher than it is wide gives 0, and
// GetFitWidth then falls back to the wrap width.
void CTextObjectNode::FitBetweenEnds(float width, float height) { m_fFitWidth = std::max(width - height, 0.0f); }

void CTextObjectNode::ShrinkToFit(CFont& font, const char* text) const {
  const float fit = GetFitWidth();
  if (fit <= 0.0f) return;
  float width = 0.0f;
  font.GetTextSize(text, 0, &width, nullptr);
  if (width <= fit) return;
  // The scale shrinks by fit over width: a text 300 wide with a fit of 200 is drawn at two thirds
  // its scale. The aspect is fitted again after the new scale.
  font.SetScale(font.GetScale() * fit / width);
  font.FitAspectToWindow();
}

CFont* CTextObjectNode::PreparedFont(const char* text) const {
  // Null unless the object, its font, a camera and the text are all present and the point
  // projects.
  if (!m_pObject || !m_pObject->m_pFont || !HasCurrentCamera() || !text) return nullptr;
  const float x = m_pPositionOverride ? m_pPositionOverride[0] : m_pObject->m_fX;
  const float y = m_pPositionOverride ? m_pPositionOverride[1] : m_pObject->m_fY;
  Vector4 screen;
  if (!ProjectToScreen(Vector3{x, y, 0, 0}, &screen)) return nullptr;

  CFont& font = *m_pObject->m_pFont;
  font.SetWrapWidth(GetWrapWidth());
  font.SetPosition(screen.x, screen.y);
  font.SetScale(m_pObject->m_fFontSize / font.GetLineHeight());
  font.FitAspectToWindow();
  font.SetAlignment(m_pObject->m_nHorizAlign, m_pObject->m_nVertAlign);
  ShrinkToFit(font, text);
  return &font;
}

// The camera draws the plane z = 0 without tilt: the virtual screen is a scaled, shifted copy.
bool CTextObjectNode::GetWorldBox(Vector4& box) const {
  const char* text = GetText();
  CFont* font = text && *text ? PreparedFont(text) : nullptr;
  Vector4 origin, unit;
  if (!font || !ProjectToScreen(Vector3{0, 0, 0, 0}, &origin) || !ProjectToScreen(Vector3{1, 1, 0, 0}, &unit))
    return false;
  // The text is measured first so that GetTextBox answers for this text.
  font->GetTextSize(text, 0, nullptr, nullptr);
  const STextBox drawn = font->GetTextBox();
  const float x1 = (drawn.fLeft - origin.x) / (unit.x - origin.x), x2 = (drawn.fRight - origin.x) / (unit.x - origin.x);
  const float y1 = (drawn.fTop - origin.y) / (unit.y - origin.y), y2 = (drawn.fBottom - origin.y) / (unit.y - origin.y);
  // The min and max reorder the box, since screen y may run opposite to world y.
  box = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  return true;
}

void CTextObjectNode::Render() {
  const char* text = GetText();
  CFont* font = PreparedFont(text);
  if (!font) return;
  const Kestrom::SLayoutObject& o = *m_pObject;
  const uint8_t alpha = ScaledAlpha(o.GetAlpha(), m_fAlpha);
  font->SetColor(o.GetRed(), o.GetGreen(), o.GetBlue(), alpha, o.GetRed(), o.GetGreen(), o.GetBlue(), alpha);
  font->Printf("%s", text);
  SetDepthTesting(m_bDepthTest);
  FlushText(*font);
  // Depth testing is set the other way afterwards: on when the text was drawn without it.
  SetDepthTesting(!m_bDepthTest);
}

}  // namespace Pannato
