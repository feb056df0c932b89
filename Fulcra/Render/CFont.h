#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Math/Vector4.h"
#include "Fulcra/Render/CFontFX.h"
#include "Fulcra/Render/DeviceVertex.h"

struct SFontFile;
struct STextLayout;
struct STextToken;
struct TextureRecord;

// One glyph of a font. Rectangles, offsets and advances are in quarter-texel units; the
// offsets are moved so that the smallest of each is 0.
struct SFontGlyph {
  uint32_t nCode;       // Unicode
  uint8_t nBreakClass;  // ETextBreakClass
  float fX0;
  float fY0;
  float fX1;
  float fY1;
  float fOffsetX;
  float fOffsetY;
  float fAdvance;
  float fTopFraction;     // offset y / glyph height of the font
  float fBottomFraction;  // (offset y + height) / glyph height of the font

  float Width() const { return fX1 - fX0; }
  float Height() const { return fY1 - fY0; }
};

// An image that text shows in place of an icon token (byte 4 and the slot number).
struct SFontIconSlot {
  static constexpr uint32_t kTinted = 1;  // drawn in the text's colour, else untinted
  // One bit for both: the images a font owns (the key images) keep their texture's size.
  static constexpr uint32_t kNaturalSize = 4;  // sized by its texture, else to the line step
  static constexpr uint32_t kOwned = 4;        // released with the slot

  uint32_t nFlags;
  float fScale;
  TextureRecord* pTexture;
};

// Where an icon of the printed text went, for callers that hit-test icons in text.
struct SPlacedIcon {
  uint32_t nSlot;
  float fLeft;
  float fTop;
  float fRight;
  float fBottom;
};

struct STextBox {
  float fLeft;
  float fTop;
  float fRight;
  float fBottom;
};

// A bitmap font: the glyph metrics of a ".fnt" file and one texture page of glyph images.
// Text is UTF-8 with a few control bytes (colour changes, icons, line breaks), laid out in
// lines with word wrapping, and batched as textured quads that Flush draws at once.
// Positions are in the virtual 2D screen (1792..2304 on both axes).
//
// A font serves one thread at a time; layouts go through the calling thread's own tables,
// so fonts used by the main thread and by the loading thread never share one.
class CFont : public CMemWatch, public IOutlineFont {
 public:
  static constexpr uint32_t kBatchVertices = 65536;
  static constexpr uint32_t kIconSlotCount = 256;
  static constexpr uint32_t kMaxPlacedIcons = 256;
  static constexpr uint32_t kBucketCount = 256;
  static constexpr uint32_t kNoGlyph = 0xFFFFFFFF;

  CFont();
  ~CFont() override;
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;

  // The font file and its page: "<path>.bmp" when it exists, else the file's coverage.
  void Load(const char* path);
  // The glyphs and metrics of a font file already in memory, without a page; the path only
  // names the file in messages.
  void LoadFromMemory(const uint8_t* data, size_t size, const char* path);

  void SetPosition(float x, float y) override;
  void SetScale(float scale);
  void SetAspect(float factor);
  // The aspect that keeps glyphs in shape in the window: 1.0666667 / (width / height).
  void FitAspectToWindow();
  void SetLineSpacing(float spacing);
  void SetAlignment(int horizontal, int vertical);
  void SetWrapWidth(float width);
  // Bytes where 128 is full intensity, for the top and the bottom of the glyphs.
  void SetColor(uint8_t topRed, uint8_t topGreen, uint8_t topBlue, uint8_t topAlpha, uint8_t bottomRed,
                uint8_t bottomGreen, uint8_t bottomBlue, uint8_t bottomAlpha);
  void SetColor4(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) override;
  // On exactly when the offsets add up to 0.0001 or more; its alpha follows the bottom colour.
  void SetShadow(float offsetX, float offsetY, uint8_t red, uint8_t green, uint8_t blue);
  // The image of icon slot 0..255; the texture of an owned slot that is replaced is released.
  void SetPageTexture(uint8_t slot, TextureRecord* texture, uint32_t flags, float scale);
  void SetMonospace(bool monospace) { m_bMonospace = monospace; }
  bool IsMonospace() const { return m_bMonospace; }
  // SetWrapWidth sets the half-space flag for a wrap width below the limit; this sets it
  // either way.
  void SetHalfSpace(bool halfSpace) { m_bHalfSpace = halfSpace; }
  bool IsHalfSpace() const { return m_bHalfSpace; }
  void SetBreakAtSpacesOnly(bool spacesOnly) { m_bBreakAtSpacesOnly = spacesOnly; }
  void SetClipToScreen(bool clip) { m_bClipToScreen = clip; }
  // Clear: Flush leaves culling, depth and blending to the caller.
  void SetApplyRenderStates(bool apply) { m_bApplyRenderStates = apply; }
  bool GetApplyRenderStates() const { return m_bApplyRenderStates; }

  float GetScale() const { return m_fScaleY; }
  float GetAspect() const { return m_fAspect; }
  float GetWrapWidth() const { return m_fWrapWidth; }
  int GetHorizontalAlignment() const { return m_nAlignX; }
  int GetVerticalAlignment() const { return m_nAlignY; }
  // The top of the glyphs, channels 0..1 (a byte of 128 gives 1.0).
  const Vector4& GetTopColor() const { return m_TopColor; }
  float GetLineStep() const;
  // The size of the text's box, laid out as Printf would; length 0 reads to the terminator.
  void GetTextSize(const char* text, uint32_t length, float* width, float* height);
  // Formats the text (4095 bytes at most), lays it out and adds its glyphs to the batch; a
  // batch that would pass 65536 vertices is fatal. Icons and the boxes of characters the
  // font lacks are drawn at once.
  void Printf(const char* format, ...) override __attribute__((format(printf, 2, 3)));
  // Draws the batched glyphs with one call and empties the batch.
  void Flush();

  uint32_t GetGlyphCount() const { return static_cast<uint32_t>(m_aGlyphs.size()); }
  const SFontGlyph& GetGlyph(uint32_t index) const { return m_aGlyphs[index]; }
  // The index of the glyph of a code point, or kNoGlyph.
  uint32_t FindGlyph(uint32_t code) const;
  uint32_t GetSpaceGlyph() const { return m_nSpaceGlyph; }
  float GetLineHeight() const { return m_fLineHeight; }
  float GetDescent() const { return m_fDescent; }
  float GetRightOverhang() const { return m_fRightOverhang; }
  float GetAverageCapitalWidth() const { return m_fAverageCapitalWidth; }
  float GetGlyphHeight() const { return m_fGlyphHeight; }
  const STextBox& GetTextBox() const { return m_TextBox; }
  TextureRecord* GetPageTexture() const { return m_pPageTexture; }
  const SFontIconSlot& GetIconSlot(uint8_t slot) const { return m_aIconSlots[slot]; }
  // The icons of the last printed text.
  uint32_t GetPlacedIconCount() const { return m_nPlacedIcons; }
  const SPlacedIcon& GetPlacedIcon(uint32_t index) const { return m_aPlacedIcons[index]; }
  uint32_t GetBatchCount() const { return m_nBatchCount; }
  const SDeviceVertex* GetBatch() const { return m_pBatch.get(); }

 private:
  struct SIconSize {
    float fWidth;
    float fHeight;
  };
  struct SBucket {
    uint32_t nFirst;
    uint32_t nCount;
  };

  void Build(const SFontFile& file);
  void TakeGlyphs(const SFontFile& file);
  void BuildBuckets();
  void MeasureGlyphs(bool hasLineHeight, float storedLineHeight);
  void MeasureAverageCapitalWidth(const SFontFile& file);

  // Decodes up to length bytes (0: to the terminator) into the layout's tokens and lays
  // them out in lines; the text box is kept.
  void LayOut(const char* text, uint32_t length, STextLayout& layout);
  void Decode(const char* text, uint32_t length, STextToken* tokens) const;
  uint32_t BreakLines(STextLayout& layout) const;
  float TokenWidth(const STextToken& token) const;
  bool IsSpaceToken(const STextToken& token) const;
  uint8_t BreakClass(const STextToken& token) const;
  SIconSize IconSize(uint32_t slot) const;
  float SpaceStep() const;
  float GlyphCell(const SFontGlyph& glyph) const;
  void MakeTextBox(const STextLayout& layout);

  void CreatePage(const char* path, const SFontFile& file);
  void ReleaseTextures();
  void Emit(const STextLayout& layout, float x, float y, bool shadow);
  void EmitGlyph(const SFontGlyph& glyph, float x, float y, const Vector4& top, const Vector4& bottom);
  void DrawIcon(uint32_t slot, float x, float y, const Vector4& color);
  void DrawMissingGlyph(float x, float y) const;

  std::vector<SFontGlyph> m_aGlyphs;
  SBucket m_aBuckets[kBucketCount];
  uint32_t m_nSpaceGlyph;
  float m_fLineHeight;
  float m_fDescent;
  float m_fRightOverhang;
  float m_fAverageCapitalWidth;
  float m_fGlyphHeight;

  float m_fPenX;
  float m_fPenY;
  float m_fScaleX;
  float m_fScaleY;
  float m_fAspect;
  float m_fLineSpacing;
  int m_nAlignX;  // 0 left, 1 centre, 2 right
  int m_nAlignY;  // 0 top, 1 centre, 2 bottom
  bool m_bMonospace;
  float m_fWrapWidth;
  bool m_bHalfSpace;
  bool m_bBreakAtSpacesOnly;
  bool m_bClipToScreen;

  Vector4 m_TopColor;
  Vector4 m_BottomColor;
  bool m_bShadow;
  float m_fShadowX;
  float m_fShadowY;
  Vector4 m_ShadowColor;

  SFontIconSlot m_aIconSlots[kIconSlotCount];
  SPlacedIcon m_aPlacedIcons[kMaxPlacedIcons];
  uint32_t m_nPlacedIcons;
  STextBox m_TextBox;

  TextureRecord* m_pPageTexture;
  float m_fPageWidth;  // texels
  float m_fPageHeight;
  bool m_bApplyRenderStates;
  std::unique_ptr<SDeviceVertex[]> m_pBatch;
  uint32_t m_nBatchCount;
};
