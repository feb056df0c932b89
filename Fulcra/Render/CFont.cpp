/*
 * Loads bitmap fonts and holds the state they draw text with. Build copies the file's glyphs and
 * groups them into 256 buckets by the low byte of their code. It then measures the line height,
 * overhang and average capital width, and shifts the offsets so the smallest is zero. Load then
 * finds or makes the page texture. FindGlyph relies on the buckets built by Build. The setters
 * change the pen, scale, aspect, wrap width, colours, shadow and icon slots that drawing reads.
 */
#include "Fulcra/Render/CFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/Scalar.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/FontFile.h"
#include "Fulcra/Render/FontPage.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/TextBreakClasses.h"
#include "Fulcra/Render/TextLayout.h"
#include "Fulcra/Render/Windows1252.h"

namespace {

const float kStartPenX = 1792;
const float kStartPenY = 1920;
const float kStartScale = 0.25f;
// Above kWrapLimit, so by default no wrap width is set and half spaces stay off.
const float kNoWrap = 65536;
const float kWrapLimit = 65535;  // narrower wrap widths halve the spaces
// A shadow whose combined offset is below this value is turned off.
const float kShadowMinOffset = 0.0001f;
// A starting value for the running minimum and maximum in MeasureGlyphs.
const float kMetricStart = 32767;
const float kWindowAspect = 1.0666667f;
// Equal to 0.8, the factor that narrows icon widths.
const float kIconAspect = 512.0f / 640.0f;

// Colour bytes use 128 as full intensity.
float ColorByte(uint8_t value) { return Min(value / 128.0f, 1.0f); }

Vector4 ColorBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  return {ColorByte(red), ColorByte(green), ColorByte(blue), ColorByte(alpha)};
}

}  // namespace

// Starts with no wrap, opaque white text and an opaque black shadow that is off, no textures, and
// a text box of −1 on every side.
CFont::CFont()
    : m_aBuckets(),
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
      m_TopColor{1, 1, 1, 1},
      m_BottomColor{1, 1, 1, 1},
      m_bShadow(false),
      m_fShadowX(0),
      m_fShadowY(0),
      m_ShadowColor{0, 0, 0, 1},
      m_aIconSlots(),
      m_aPlacedIcons(),
      m_nPlacedIcons(0),
      m_TextBox{-1, -1, -1, -1},
      m_pPageTexture(nullptr),
      m_fPageWidth(0),
      m_fPageHeight(0),
      m_bApplyRenderStates(true),
      m_nBatchCount(0) {}

CFont::~CFont() { ReleaseTextures(); }

// A missing file is fatal. Build runs before CreatePage because CreatePage replaces the file's
// page size with the texture's real size.
void CFont::Load(const char* path) {
  const std::optional<std::vector<uint8_t>> bytes = ReadVirtualFile(path, EContentKind::Font);
  if (!bytes) FATAL("Font file %s not found", path);
  const SFontFile file = ReadFontFile(bytes->data(), bytes->size(), path);
  Build(file);
  CreatePage(path, file);
}

// Builds the glyphs only; no page texture is made, and the page size stays as the file gives it.
void CFont::LoadFromMemory(const uint8_t* data, size_t size, const char* path) {
  Build(ReadFontFile(data, size, path));
}

void CFont::Build(const SFontFile& file) {
  // The earlier page and owned icon textures are released first, so rebuilding a font does not
  // keep them.
  ReleaseTextures();
  TakeGlyphs(file);
  BuildBuckets();
  MeasureGlyphs(file.HasLineHeight(), file.nLineHeight);
  MeasureAverageCapitalWidth(file);
  const uint32_t space = FindGlyph(TEXT_SPACE);
  // A font without a space glyph uses glyph 0 in its place.
  m_nSpaceGlyph = space == kNoGlyph ? 0 : space;
  m_fPageWidth = file.nPageWidth;
  m_fPageHeight = file.nPageHeight;
  m_nPlacedIcons = 0;
  m_bApplyRenderStates = true;
  // The vertex batch is allocated once and kept across rebuilds; only its count is reset.
  if (!m_pBatch) m_pBatch.reset(new SDeviceVertex[kBatchVertices]);
  m_nBatchCount = 0;
}

// The page is "<font path>.bmp": a texture of that name already made is shared; else the
// BMP beside the font, or, without one, the font's own coverage.
void CFont::CreatePage(const char* path, const SFontFile& file) {
  const std::string pagePath = std::string(path) + ".bmp";
  m_pPageTexture = g_pTextureManager->Find(pagePath.c_str());
  if (!m_pPageTexture) {
    const std::optional<std::vector<uint8_t>> bmp = ReadVirtualFile(pagePath.c_str(), EContentKind::Picture);
    // A BMP beside the font is decoded to the file's page size; without one, the font's own
    // coverage is expanded to RGBA.
    const std::vector<uint8_t> rgba =
        bmp ? DecodeFontPageBMP(bmp->data(), bmp->size(), pagePath.c_str(), file.nPageWidth, file.nPageHeight)
            : ExpandFontCoverage(file.coverage, file.nPageWidth, file.nPageHeight);
    m_pPageTexture =
        g_pTextureManager->CreateFromPixels(pagePath.c_str(), file.nPageWidth, file.nPageHeight, rgba.data(), false);
  }
  const TextureRecord* page = ResolveTexture(m_pPageTexture);
  // The size is taken from the texture that was found or made, which can differ from the size in
  // the file.
  m_fPageWidth = float(page->GetWidth());
  m_fPageHeight = float(page->GetHeight());
}

// The page, and the icon textures the font owns.
void CFont::ReleaseTextures() {
  // The page is released whenever it is set, an icon texture only when its slot owns it, and every
  // slot is cleared.
  if (m_pPageTexture) g_pTextureManager->Release(m_pPageTexture);
  m_pPageTexture = nullptr;
  for (SFontIconSlot& slot : m_aIconSlots) {
    if (slot.pTexture && (slot.nFlags & SFontIconSlot::kOwned)) g_pTextureManager->Release(slot.pTexture);
    slot = {};
  }
}

// Files before 2.00 hold bytes 32..255 in the Windows-1252 code page; their glyphs get the
// Unicode codes and are grouped by the low byte, as newer files already are.
void CFont::TakeGlyphs(const SFontFile& file) {
  m_aGlyphs.clear();
  m_aGlyphs.reserve(file.glyphs.size());
  for (const SFontFileGlyph& stored : file.glyphs) {
    SFontGlyph glyph{};
    // Each stored byte is converted to its Unicode code.
    glyph.nCode = file.HasCodes() ? stored.nCode : Windows1252ToUnicode(static_cast<uint8_t>(stored.nCode));
    glyph.fX0 = stored.fX;
    glyph.fY0 = stored.fY;
    // Width and height are stored as right and bottom edges, from which Width() and Height() are
    // measured.
    glyph.fX1 = stored.fX + stored.fWidth;
    glyph.fY1 = stored.fY + stored.fHeight;
    glyph.fOffsetX = stored.fOffsetX;
    glyph.fOffsetY = stored.fOffsetY;
    glyph.fAdvance = stored.fAdvance;
    glyph.nBreakClass = GetTextBreakClass(glyph.nCode);
    m_aGlyphs.push_back(glyph);
  }
  if (!file.HasCodes()) {
    // The stable sort keeps the file's order within each low byte. For example, a glyph whose code
    // becomes 0x20XX joins the bucket for XX.
    std::stable_sort(m_aGlyphs.begin(), m_aGlyphs.end(),
                     [](const SFontGlyph& a, const SFontGlyph& b) { return (a.nCode & 0xFF) < (b.nCode & 0xFF); });
  }
}

// Each run of glyphs with the same low byte of the code is that byte's bucket.
void CFont::BuildBuckets() {
  // A zeroed bucket has no glyphs, so FindGlyph finds nothing in it.
  memset(m_aBuckets, 0, sizeof(m_aBuckets));
  // Needs glyphs grouped by low byte. If one byte's glyphs form two separate runs, only the later
  // run is kept.
  for (uint32_t i = 0; i < m_aGlyphs.size();) {
    const uint32_t lowByte = m_aGlyphs[i].nCode & 0xFF;
    uint32_t end = i + 1;
    while (end < m_aGlyphs.size() && (m_aGlyphs[end].nCode & 0xFF) == lowByte) ++end;
    m_aBuckets[lowByte] = {i, end - i};
    i = end;
  }
}

void CFont::MeasureGlyphs(bool hasLineHeight, float storedLineHeight) {
  float minOffsetX = kMetricStart;
  float minOffsetY = kMetricStart;
  float maxOverhang = -kMetricStart;
  float maxBottom = -kMetricStart;
  for (const SFontGlyph& glyph : m_aGlyphs) {
    minOffsetX = std::min(minOffsetX, glyph.fOffsetX);
    minOffsetY = std::min(minOffsetY, glyph.fOffsetY);
    maxOverhang = std::max(maxOverhang, glyph.Width() + glyph.fOffsetX - glyph.fAdvance);
    maxBottom = std::max(maxBottom, glyph.Height() + glyph.fOffsetY);
  }
  // The glyph height spans from the highest top to the lowest bottom of all glyphs.
  m_fGlyphHeight = maxBottom - minOffsetY;
  m_fLineHeight = hasLineHeight ? storedLineHeight : m_fGlyphHeight;
  // For example, a glyph height of 40 with a stored line height of 32 leaves a descent of 8;
  // without a stored height the descent is 0.
  m_fDescent = m_fGlyphHeight - m_fLineHeight;
  // Measured from the smallest offset because the offsets are shifted by it below.
  m_fRightOverhang = maxOverhang - minOffsetX;
  for (SFontGlyph& glyph : m_aGlyphs) {
    glyph.fOffsetX -= minOffsetX;
    glyph.fOffsetY -= minOffsetY;
    // A font of empty glyphs has no height to share out.
    const bool hasHeight = m_fGlyphHeight != 0;
    // These are fractions of the glyph height. For example, an offset of 10 with a height of 20 in
    // a glyph height of 40 gives 0.25 and 0.75.
    glyph.fTopFraction = hasHeight ? glyph.fOffsetY / m_fGlyphHeight : 0;
    glyph.fBottomFraction = hasHeight ? (glyph.fOffsetY + glyph.Height()) / m_fGlyphHeight : 0;
  }
}

// The advances of glyphs 33..58 in the file's order, divided by 25 (fewer for a shorter
// table): in a file before 2.00, whose glyphs are bytes 32..255, the capitals A to Z, which
// the sort by low byte moves; a newer file's table keeps the file's order.
void CFont::MeasureAverageCapitalWidth(const SFontFile& file) {
  // For example, with 224 glyphs it sums entries 33 to 58, which is 26 advances, and divides by
  // 25. With 40 glyphs it sums entries 33 to 39 and divides by 6. With at most 34 glyphs it takes
  // a single advance, undivided.
  const uint32_t last = static_cast<uint32_t>(file.glyphs.size()) - 1;
  const uint32_t lo = std::min(33u, last);
  const uint32_t hi = std::min(last, 58u);
  float sum = 0;
  for (uint32_t i = lo; i <= hi; ++i) sum += file.glyphs[i].fAdvance;
  m_fAverageCapitalWidth = hi > lo ? sum / float(hi - lo) : sum;
}

// Scans only the bucket for the code's low byte, and returns an index into m_aGlyphs or kNoGlyph.
uint32_t CFont::FindGlyph(uint32_t code) const {
  const SBucket& bucket = m_aBuckets[code & 0xFF];
  for (uint32_t i = bucket.nFirst; i < bucket.nFirst + bucket.nCount; ++i) {
    if (m_aGlyphs[i].nCode == code) return i;
  }
  return kNoGlyph;
}

void CFont::SetPosition(float x, float y) {
  m_fPenX = x;
  m_fPenY = y;
}

// The horizontal scale always stays equal to the aspect times the vertical scale; SetAspect keeps
// the vertical scale.
void CFont::SetScale(float scale) {
  m_fScaleY = scale;
  m_fScaleX = m_fAspect * scale;
}

void CFont::SetAspect(float factor) {
  m_fAspect = factor;
  m_fScaleX = factor * m_fScaleY;
}

// The aspect is kWindowAspect divided by the current aspect ratio, so a ratio of 1.0666667 gives
// 1.
void CFont::FitAspectToWindow() { SetAspect(kWindowAspect / GetAspectRatio()); }

void CFont::SetLineSpacing(float spacing) { m_fLineSpacing = spacing; }

void CFont::SetAlignment(int horizontal, int vertical) {
  m_nAlignX = horizontal;
  m_nAlignY = vertical;
}

void CFont::SetWrapWidth(float width) {
  m_fWrapWidth = width;
  // Half spaces turn on for any width below 65535, so the default of 65536 leaves them off.
  m_bHalfSpace = width < kWrapLimit;
}

void CFont::SetColor(uint8_t topRed, uint8_t topGreen, uint8_t topBlue, uint8_t topAlpha, uint8_t bottomRed,
                     uint8_t bottomGreen, uint8_t bottomBlue, uint8_t bottomAlpha) {
  m_TopColor = ColorBytes(topRed, topGreen, topBlue, topAlpha);
  m_BottomColor = ColorBytes(bottomRed, bottomGreen, bottomBlue, bottomAlpha);
  // While the shadow is on, its alpha follows the bottom colour's alpha.
  if (m_bShadow) m_ShadowColor.w = m_BottomColor.w;
}

void CFont::SetColor4(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  SetColor(red, green, blue, alpha, red, green, blue, alpha);
}

void CFont::SetShadow(float offsetX, float offsetY, uint8_t red, uint8_t green, uint8_t blue) {
  // The offsets and colour are stored even when the shadow is off. For example, (0, 0) turns the
  // shadow off.
  m_bShadow = std::fabs(offsetX) + std::fabs(offsetY) >= kShadowMinOffset;
  m_fShadowX = offsetX;
  m_fShadowY = offsetY;
  m_ShadowColor = {ColorByte(red), ColorByte(green), ColorByte(blue), m_BottomColor.w};
}

// For example, a line height of 32 at scale 0.25 with a spacing of 2 gives a step of 10.
float CFont::GetLineStep() const { return m_fLineHeight * m_fScaleY + m_fLineSpacing; }

void CFont::SetPageTexture(uint8_t slot, TextureRecord* texture, uint32_t flags, float scale) {
  SFontIconSlot& icon = m_aIconSlots[slot];
  // The slot's earlier texture is released only if the slot owned it; the new flags decide whether
  // the new texture is owned.
  if (icon.pTexture && (icon.nFlags & SFontIconSlot::kOwned)) g_pTextureManager->Release(icon.pTexture);
  icon = {flags, scale, texture};
}

// Natural-size icons take their texture's size; the others the line step's height, in their
// texture's proportions. Widths are narrowed by 512 / 640 for the virtual screen's aspect.
CFont::SIconSize CFont::IconSize(uint32_t slot) const {
  const SFontIconSlot& icon = m_aIconSlots[slot];
  // An empty slot measures 0 by 0.
  if (!icon.pTexture) return {0, 0};
  const TextureRecord* texture = ResolveTexture(icon.pTexture);
  const float width = float(texture->GetWidth());
  const float height = float(texture->GetHeight());
  SIconSize size;
  if (icon.nFlags & SFontIconSlot::kNaturalSize) {
    // For example, a 64 by 32 texture at scale 1 gives 51.2 by 32.
    size = {width * icon.fScale * kIconAspect, height * icon.fScale};
  } else {
    size.fHeight = GetLineStep() * icon.fScale;
    // For example, with a line step of 10, a 64 by 32 texture is 10 high and 64 × 10 × 0.8 / 32 =
    // 16 wide.
    size.fWidth = height > 0 ? width * size.fHeight * kIconAspect / height : 0;
  }
  // A monospace font gives every icon the scaled average capital width while keeping its height.
  if (m_bMonospace) size.fWidth = m_fAverageCapitalWidth * m_fScaleX;
  return size;
}
