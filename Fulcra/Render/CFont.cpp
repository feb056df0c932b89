#include "Fulcra/Render/CFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Fulcra/Math/Scalar.h"
#include "Fulcra/Render/FontFile.h"
#include "Fulcra/Render/TextBreakClasses.h"
#include "Fulcra/Render/TextLayout.h"
#include "Fulcra/Render/Windows1252.h"

namespace {

const float kStartPenX = 1792;
const float kStartPenY = 1920;
const float kStartScale = 0.25f;
const float kNoWrap = 65536;
const float kWrapLimit = 65535;  // narrower wrap widths halve the spaces
const float kShadowMinOffset = 0.0001f;
const float kMetricStart = 32767;

// Colour bytes use 128 as full intensity.
float ColorByte(uint8_t value) { return Min(value / 128.0f, 1.0f); }

Vector4 ColorBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  return {ColorByte(red), ColorByte(green), ColorByte(blue), ColorByte(alpha)};
}

}  // namespace

CFont::CFont()
    : m_buckets(),
      m_nSpaceGlyph(0),
      m_fLineHeight(0),
      m_fDescent(0),
      m_fRightOverhang(0),
      m_fAverageCapitalWidth(0),
      m_fGlyphHeight(0),
      m_fPenX(kStartPenX),
      m_fPenY(kStartPenY),
      m_fScaleX(kStartScale),
      m_fScaleY(kStartScale),
      m_fAspect(1),
      m_fLineSpacing(0),
      m_nAlignX(0),
      m_nAlignY(0),
      m_bMonospace(false),
      m_fWrapWidth(kNoWrap),
      m_bHalfSpace(false),
      m_bBreakAtSpacesOnly(true),
      m_bClipToScreen(true),
      m_topColor{1, 1, 1, 1},
      m_bottomColor{1, 1, 1, 1},
      m_bShadow(false),
      m_fShadowX(0),
      m_fShadowY(0),
      m_shadowColor{0, 0, 0, 1},
      m_iconSlots(),
      m_textBox{-1, -1, -1, -1} {}

CFont::~CFont() = default;

void CFont::LoadFromMemory(const uint8_t* data, size_t size, const char* path) { Build(ReadFontFile(data, size, path)); }

void CFont::Build(const SFontFile& file) {
  TakeGlyphs(file);
  BuildBuckets();
  MeasureGlyphs(file.HasLineHeight(), file.nLineHeight);
  MeasureAverageCapitalWidth();
  const uint32_t space = FindGlyph(TEXT_SPACE);
  m_nSpaceGlyph = space == kNoGlyph ? 0 : space;
}

// Files before 2.00 hold bytes 32..255 in the Windows-1252 code page; their glyphs get the
// Unicode codes and are grouped by the low byte, as newer files already are.
void CFont::TakeGlyphs(const SFontFile& file) {
  m_glyphs.clear();
  m_glyphs.reserve(file.glyphs.size());
  for (const SFontFileGlyph& stored : file.glyphs) {
    SFontGlyph glyph{};
    glyph.nCode = file.HasCodes() ? stored.nCode : Windows1252ToUnicode(static_cast<uint8_t>(stored.nCode));
    glyph.fX0 = stored.fX;
    glyph.fY0 = stored.fY;
    glyph.fX1 = stored.fX + stored.fWidth;
    glyph.fY1 = stored.fY + stored.fHeight;
    glyph.fOffsetX = stored.fOffsetX;
    glyph.fOffsetY = stored.fOffsetY;
    glyph.fAdvance = stored.fAdvance;
    glyph.nBreakClass = GetTextBreakClass(glyph.nCode);
    m_glyphs.push_back(glyph);
  }
  if (!file.HasCodes()) {
    std::stable_sort(m_glyphs.begin(), m_glyphs.end(),
                     [](const SFontGlyph& a, const SFontGlyph& b) { return (a.nCode & 0xFF) < (b.nCode & 0xFF); });
  }
}

// Each run of glyphs with the same low byte of the code is that byte's bucket.
void CFont::BuildBuckets() {
  memset(m_buckets, 0, sizeof(m_buckets));
  for (uint32_t i = 0; i < m_glyphs.size();) {
    const uint32_t lowByte = m_glyphs[i].nCode & 0xFF;
    uint32_t end = i + 1;
    while (end < m_glyphs.size() && (m_glyphs[end].nCode & 0xFF) == lowByte) ++end;
    m_buckets[lowByte] = {i, end - i};
    i = end;
  }
}

void CFont::MeasureGlyphs(bool hasLineHeight, float storedLineHeight) {
  float minOffsetX = kMetricStart;
  float minOffsetY = kMetricStart;
  float maxOverhang = -kMetricStart;
  float maxBottom = -kMetricStart;
  for (const SFontGlyph& glyph : m_glyphs) {
    minOffsetX = std::min(minOffsetX, glyph.fOffsetX);
    minOffsetY = std::min(minOffsetY, glyph.fOffsetY);
    maxOverhang = std::max(maxOverhang, glyph.Width() + glyph.fOffsetX - glyph.fAdvance);
    maxBottom = std::max(maxBottom, glyph.Height() + glyph.fOffsetY);
  }
  m_fGlyphHeight = maxBottom - minOffsetY;
  m_fLineHeight = hasLineHeight ? storedLineHeight : m_fGlyphHeight;
  m_fDescent = m_fGlyphHeight - m_fLineHeight;
  m_fRightOverhang = maxOverhang - minOffsetX;
  for (SFontGlyph& glyph : m_glyphs) {
    glyph.fOffsetX -= minOffsetX;
    glyph.fOffsetY -= minOffsetY;
    // A font of empty glyphs has no height to share out.
    const bool hasHeight = m_fGlyphHeight != 0;
    glyph.fTopFraction = hasHeight ? glyph.fOffsetY / m_fGlyphHeight : 0;
    glyph.fBottomFraction = hasHeight ? (glyph.fOffsetY + glyph.Height()) / m_fGlyphHeight : 0;
  }
}

// In a file before 2.00 glyphs 33..58 were the capitals A to Z.
void CFont::MeasureAverageCapitalWidth() {
  const uint32_t last = GetGlyphCount() - 1;
  const uint32_t lo = std::min(33u, last);
  const uint32_t hi = std::min(last, 58u);
  float sum = 0;
  for (uint32_t i = lo; i <= hi; ++i) sum += m_glyphs[i].fAdvance;
  m_fAverageCapitalWidth = hi > lo ? sum / float(hi - lo) : sum;
}

uint32_t CFont::FindGlyph(uint32_t code) const {
  const SBucket& bucket = m_buckets[code & 0xFF];
  for (uint32_t i = bucket.nFirst; i < bucket.nFirst + bucket.nCount; ++i) {
    if (m_glyphs[i].nCode == code) return i;
  }
  return kNoGlyph;
}

void CFont::SetPosition(float x, float y) {
  m_fPenX = x;
  m_fPenY = y;
}

void CFont::SetScale(float scale) {
  m_fScaleY = scale;
  m_fScaleX = m_fAspect * scale;
}

void CFont::SetAspect(float factor) {
  m_fAspect = factor;
  m_fScaleX = factor * m_fScaleY;
}

void CFont::SetLineSpacing(float spacing) { m_fLineSpacing = spacing; }

void CFont::SetAlignment(int horizontal, int vertical) {
  m_nAlignX = horizontal;
  m_nAlignY = vertical;
}

void CFont::SetWrapWidth(float width) {
  m_fWrapWidth = width;
  m_bHalfSpace = width < kWrapLimit;
}

void CFont::SetColor(uint8_t topRed, uint8_t topGreen, uint8_t topBlue, uint8_t topAlpha, uint8_t bottomRed, uint8_t bottomGreen,
                     uint8_t bottomBlue, uint8_t bottomAlpha) {
  m_topColor = ColorBytes(topRed, topGreen, topBlue, topAlpha);
  m_bottomColor = ColorBytes(bottomRed, bottomGreen, bottomBlue, bottomAlpha);
  if (m_bShadow) m_shadowColor.w = m_bottomColor.w;
}

void CFont::SetColor4(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  SetColor(red, green, blue, alpha, red, green, blue, alpha);
}

void CFont::SetShadow(float offsetX, float offsetY, uint8_t red, uint8_t green, uint8_t blue) {
  m_bShadow = std::fabs(offsetX) + std::fabs(offsetY) >= kShadowMinOffset;
  m_fShadowX = offsetX;
  m_fShadowY = offsetY;
  m_shadowColor = {ColorByte(red), ColorByte(green), ColorByte(blue), m_bottomColor.w};
}

float CFont::GetLineStep() const { return m_fLineHeight * m_fScaleY + m_fLineSpacing; }

CFont::SIconSize CFont::IconSize(uint32_t) const { return {0, 0}; }
