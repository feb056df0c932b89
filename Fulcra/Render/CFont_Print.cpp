// Printing: laid-out text becomes glyph quads in the batch, which Flush draws at once.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/Color.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/Sprite2D.h"
#include "Fulcra/Render/TextLayout.h"
#include "Fulcra/Render/TextureRecord.h"

namespace {

const size_t kTextBufferSize = 4096;
const float kScreenLeft = 1792;
const float kScreenRight = 2304;
const float kGlyphDepth = 1;
// Drawn as it stands by DrawMissingGlyph, without going through ColorToARGB.
const uint32_t kMissingGlyphColor = 0xFF0000FF;  // blue, opaque
// Channel byte that draws an icon at full intensity, which is what untinted slots use.
const uint8_t kUntinted = 128;

// Linear blend from top to bottom: a fraction of 0 gives top, 1 gives bottom, and 0.5 the midpoint
// of each channel.
Vector4 Mix(const Vector4& top, const Vector4& bottom, float fraction) {
  return {top.x + (bottom.x - top.x) * fraction, top.y + (bottom.y - top.y) * fraction,
          top.z + (bottom.z - top.z) * fraction, top.w + (bottom.w - top.w) * fraction};
}

// A colour channel as the drawing calls take it: 128 is full intensity.
uint8_t ColorArgument(float channel) { return static_cast<uint8_t>(std::clamp(channel * 128.0f, 0.0f, 255.0f)); }

}  // namespace

void CFont::Printf(const char* format, ...) {
  char text[kTextBufferSize];
  va_list arguments;
  va_start(arguments, format);
  // Longer output is cut to 4095 bytes plus the terminator.
  vsnprintf(text, sizeof(text), format, arguments);
  va_end(arguments);
  // The calling thread's own layout table, so fonts used on different threads never write to the
  // same tokens.
  STextLayout& layout = GetThreadTextLayout();
  LayOut(text, 0, layout);
  // Cleared before both passes; only the text pass records icons, so the list holds the icons of
  // this text alone.
  m_nPlacedIcons = 0;
  // The shadow is queued before the text, so the text quads come later in the batch and are drawn
  // over it.
  if (m_bShadow) Emit(layout, m_fPenX + m_fShadowX, m_fPenY + m_fShadowY, true);
  Emit(layout, m_fPenX, m_fPenY, false);
}

// The shadow pass draws every glyph in the shadow colour and leaves the icons out; colour
// tokens change only the text pass, and last only for this text.
void CFont::Emit(const STextLayout& layout, float x, float y, bool shadow) {
  Vector4 top = shadow ? m_ShadowColor : m_TopColor;
  Vector4 bottom = shadow ? m_ShadowColor : m_BottomColor;
  Vector4 savedTop = top;
  Vector4 savedBottom = bottom;
  // Every line steps by GetLineStep, and the block is moved up by the vertical alignment's share
  // of all the lines' height.
  float penY = y - AlignmentShare(m_nAlignY, float(layout.nLineCount) * GetLineStep());
  for (uint32_t l = 0; l < layout.nLineCount; ++l) {
    const STextLine& line = layout.lines[l];
    float penX = x - AlignmentShare(m_nAlignX, line.fWidth);
    for (uint32_t t = line.nFirst; t < line.nFirst + line.nCount; ++t) {
      const STextToken& token = layout.tokens[t];
      if (token.nKind == TOKEN_GLYPH && !IsSpaceToken(token)) {
        EmitGlyph(m_aGlyphs[token.nValue], penX, penY, top, bottom);
      } else if (token.nKind == TOKEN_ICON && !shadow) {
        DrawIcon(token.nValue, penX, penY, top);
      } else if (token.nKind == TOKEN_COLOR && !shadow) {
        // Only one level is saved: a second colour change overwrites the saved colour, so a
        // restore returns to the colour in force just before the latest change.
        savedTop = top;
        savedBottom = bottom;
        // The token's bytes use the same scale as SetColor, so 128 gives 1.0. Alpha is kept from
        // the current colours, and top and bottom become the same colour, which flattens the
        // gradient.
        top = {token.nRed / 128.0f, token.nGreen / 128.0f, token.nBlue / 128.0f, top.w};
        bottom = {top.x, top.y, top.z, bottom.w};
      } else if (token.nKind == TOKEN_CONTROL && token.nValue == TEXT_RESTORE_COLOR) {
        top = savedTop;
        bottom = savedBottom;
      } else if (token.nKind == TOKEN_CONTROL && token.nValue != TEXT_SPACE && token.nValue != TEXT_NO_BREAK) {
        DrawMissingGlyph(penX, penY);
      }
      // Every token advances the pen by the same width BreakLines used, so the drawn lines match
      // the measured line widths.
      penX += TokenWidth(token);
    }
    penY += GetLineStep();
  }
}

void CFont::EmitGlyph(const SFontGlyph& glyph, float x, float y, const Vector4& top, const Vector4& bottom) {
  // In monospace mode the glyph is centred in a cell as wide as the average capital. For example,
  // an average of 40 and a glyph width of 24 move it right by 8 quarter texels.
  const float offsetX = m_bMonospace ? glyph.fOffsetX + (m_fAverageCapitalWidth - glyph.Width()) / 2 : glyph.fOffsetX;
  const float left = x + offsetX * m_fScaleX;
  // The clip test comes before the overflow check, so glyphs wholly outside the screen take no
  // room in the batch.
  if (m_bClipToScreen && (left >= kScreenRight || left + GlyphCell(glyph) < kScreenLeft)) return;
  // Stops the program rather than writing past the 65536 vertices of the batch.
  if (m_nBatchCount + 4 > kBatchVertices) FATAL("Too many chars");
  const float right = left + glyph.Width() * m_fScaleX;
  const float upper = y + glyph.fOffsetY * m_fScaleY;
  const float lower = y + (glyph.fOffsetY + glyph.Height()) * m_fScaleY;
  // Glyph rectangles are in quarter texels.
  const float u0 = glyph.fX0 / (4 * m_fPageWidth);
  const float u1 = glyph.fX1 / (4 * m_fPageWidth);
  const float v0 = glyph.fY0 / (4 * m_fPageHeight);
  const float v1 = glyph.fY1 / (4 * m_fPageHeight);
  // The fractions place the quad's edges within the font's whole glyph height. A short glyph
  // therefore takes only its own part of the gradient, not the full range from top to bottom.
  const uint32_t topColor = ColorToARGB(Mix(top, bottom, glyph.fTopFraction));
  const uint32_t bottomColor = ColorToARGB(Mix(top, bottom, glyph.fBottomFraction));
  SDeviceVertex* quad = m_pBatch.get() + m_nBatchCount;
  quad[0] = {left, upper, kGlyphDepth, topColor, u0, v0};
  quad[1] = {right, upper, kGlyphDepth, topColor, u1, v0};
  quad[2] = {right, lower, kGlyphDepth, bottomColor, u1, v1};
  quad[3] = {left, lower, kGlyphDepth, bottomColor, u0, v1};
  m_nBatchCount += 4;
}

void CFont::DrawIcon(uint32_t slot, float x, float y, const Vector4& color) {
  const SFontIconSlot& icon = m_aIconSlots[slot];
  // A slot with no texture draws nothing and is not recorded, but the pen still advances by the
  // icon's width.
  if (!icon.pTexture) return;
  const SIconSize size = IconSize(slot);
  const bool tinted = icon.nFlags & SFontIconSlot::kTinted;
  // Drawn at once, while the glyphs wait for the flush: a 3D node's culling, which callers
  // turn off only for the flush, would take the quad away and leave a gap in the text.
  const bool culling = g_RenderStates.m_bCullingEnabled;
  CullOff();
  DrawSpriteRect(icon.pTexture, x, y, size.fWidth, size.fHeight, tinted ? ColorArgument(color.x) : kUntinted,
                 tinted ? ColorArgument(color.y) : kUntinted, tinted ? ColorArgument(color.z) : kUntinted,
                 tinted ? ColorArgument(color.w) : kUntinted);
  if (culling) CullOn();
  // Icons past the 256th are drawn but not recorded for hit-testing.
  if (m_nPlacedIcons < kMaxPlacedIcons)
    m_aPlacedIcons[m_nPlacedIcons++] = {slot, x, y, x + size.fWidth, y + size.fHeight};
}

// A blue box, a space wide and a line high, for a character the font lacks.
void CFont::DrawMissingGlyph(float x, float y) const {
  const float right = x + SpaceStep();
  const float bottom = y + m_fLineHeight * m_fScaleY;
  const SDeviceVertex box[4] = {{x, y, kGlyphDepth, kMissingGlyphColor, 0, 0},
                                {right, y, kGlyphDepth, kMissingGlyphColor, 0, 0},
                                {right, bottom, kGlyphDepth, kMissingGlyphColor, 0, 0},
                                {x, bottom, kGlyphDepth, kMissingGlyphColor, 0, 0}};
  // Drawn at once and untextured, so glyph quads flushed later are drawn over it.
  SetTexture(nullptr);
  Set2DMode(true);
  DrawUserPrimitives(box, PRIMITIVE_TRIANGLE_FAN, 4);
}

void CFont::Flush() {
  // An empty batch changes no states and binds no texture.
  if (m_nBatchCount == 0) return;
  if (m_bApplyRenderStates) {
    CullOff();
    DepthTestOff();
    DepthWriteOff();
    BlendAlpha();
    BlendOn();
    AlphaTestOff();
  }
  SetTexture(m_pPageTexture);
  Set2DMode(true);
  // All queued glyphs share the single page texture, so one draw covers every Printf since the
  // last flush.
  DrawUserPrimitives(m_pBatch.get(), PRIMITIVE_QUADS, m_nBatchCount);
  m_nBatchCount = 0;
}
