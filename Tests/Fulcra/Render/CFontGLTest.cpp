/*
 * Renders text with CFont on a real device and reads the back buffer back to check glyph
 * placement, colour tokens, the box for a missing character, icons, page sharing and aspect
 * fitting. CFontScene mounts a folder holding the rasterised font file and, if asked, its BMP
 * page. Its Run installs a texture manager as g_pTextureManager, loads the font and hands it to
 * the test body, then checks the page texture was released once the font is gone. PrintFrame keeps
 * the batch's quads from before Flush along with the frame's pixels, and ExpectGlyphColor checks
 * glyph interiors against those pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/RenderStates.h"
#include "Support/RenderEngine.h"
#include "Support/VfsFolder.h"
#include "Tests/Fulcra/Render/FontTestFonts.h"

namespace {

const char kFontPath[] = "Fonts\\test.fnt";
const char kPagePath[] = "Fonts\\test.fnt.bmp";
// Colours are written as 0xRRGGBB; SameRGB ignores the top byte, so the alpha of a read pixel
// never matters.
const uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kBlack = 0;

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Large enough for glyph stems several texels wide, so their insides read back exactly.
const SRasterizedFont& BigFont() {
  // Being static, the font is rasterised once and shared by every scene and every test in the
  // program.
  static const SRasterizedFont font = [] {
    SFontRasterOptions options;
    options.nPixelSize = 64;
    // Only these four codes get glyphs, so any other character printed here, such as U+4E00, is
    // one the font lacks.
    options.codes = {' ', 'H', 'I', 'M'};
    return RasterizeFont(options);
  }();
  return font;
}

// Channels red, green, blue within one step of each other.
bool SameRGB(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    // The shifts 0, 8 and 16 take blue, green and red in turn; a difference of one step is allowed
    // for rounding, so 0xFE0000 still matches kRed.
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) return false;
  }
  return true;
}

// EXPECT_PRED2 prints both colours when they differ, which a plain bool check would not.
#define EXPECT_RGB(actual, expected) EXPECT_PRED2(SameRGB, actual, expected)

// The DejaVu test font as loose content, with or without its BMP page, and the engine's
// texture manager for the body.
class CFontScene {
 public:
  explicit CFontScene(bool withPage) {
    m_Folder.Add("Fonts/test.fnt", Text(WriteFNT(BigFont().file)));
    // With withPage false the folder holds the .fnt alone; the first test runs both ways and
    // expects the same white glyph interiors.
    if (withPage) m_Folder.Add("Fonts/test.fnt.bmp", Text(WriteFontPageBMP(BigFont().page)));
    m_Folder.Mount(false);
  }

  template <typename Body>
  void Run(Body body) {
    RunRenderEngine([&] {
      CTextureManager manager("");
      // The font's Load and destructor go through this global, so it is set before the font exists
      // and cleared after the manager is gone.
      g_pTextureManager = &manager;
      {
        CFont font;
        font.Load(kFontPath);
        body(font, manager);
      }
      EXPECT_EQ(manager.Find(kPagePath), nullptr) << "the font releases its page";
      g_pTextureManager = nullptr;
    });
  }

 private:
  CVfsFolder m_Folder;
};

// Prints the text at scale 0.25 from (1850, 1900) and draws it in a frame of its own; gives
// the glyph quads it made and the frame's pixels. The engine's frames compare depth greater
// or equal, which a cleared depth buffer would refuse to the icons' depth 0.
struct SPrinted {
  std::vector<SDeviceVertex> quads;
  std::vector<uint32_t> glyphs;  // the glyph of each quad
};

SPrinted PrintFrame(CFont& font, const char* text, std::vector<uint32_t> glyphs, CBackBufferPixels* pixels) {
  EXPECT_TRUE(RenderBegin());
  ClearScreen();
  DepthTestOff();
  font.SetPosition(1850, 1900);
  font.Printf("%s", text);
  // The batch is copied before Flush because Flush empties it, as the count of 0 checked next
  // shows.
  SPrinted printed{{font.GetBatch(), font.GetBatch() + font.GetBatchCount()}, std::move(glyphs)};
  font.Flush();
  EXPECT_EQ(font.GetBatchCount(), 0u);
  *pixels = CBackBufferPixels();
  RenderEnd();
  return printed;
}

// Every texel of the quad's glyph whose neighbours are all opaque reads back in the colour;
// gives how many were checked.
int ExpectGlyphColor(const CFont& font, const SDeviceVertex* quad, uint32_t glyphIndex, const CBackBufferPixels& pixels,
                     uint32_t color) {
  const SRgbaImage& page = BigFont().page;
  const SFontGlyph& glyph = font.GetGlyph(glyphIndex);
  // Glyph rectangles are in quarter texels, hence the division by 4; for example, a glyph 32
  // quarter texels wide is 8 texels, and on a quad 16 units wide each texel covers 2 units.
  const float texelWidth = (quad[1].x - quad[0].x) / (glyph.Width() / 4);
  const float texelHeight = (quad[2].y - quad[1].y) / (glyph.Height() / 4);
  int checked = 0;
  // Both loops skip the outer ring of the glyph's texels, and the neighbour test below also drops
  // texels beside a transparent one, so filtering at edges can't blend in the black background.
  for (int ty = int(glyph.fY0 / 4) + 1; ty < int(glyph.fY1 / 4) - 1; ++ty) {
    for (int tx = int(glyph.fX0 / 4) + 1; tx < int(glyph.fX1 / 4) - 1; ++tx) {
      bool solid = true;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) solid = solid && page.At(tx + dx, ty + dy)[3] == 255;
      }
      if (!solid) continue;
      // Gives the centre of texel tx on screen: its distance in texels from the glyph's left edge
      // plus a half, times the screen size of one texel.
      const float x = quad[0].x + (tx + 0.5f - glyph.fX0 / 4) * texelWidth;
      const float y = quad[0].y + (ty + 0.5f - glyph.fY0 / 4) * texelHeight;
      EXPECT_RGB(pixels.At2D(x, y), color)
          << "glyph U+" << std::hex << glyph.nCode << " texel " << std::dec << tx << "," << ty;
      ++checked;
    }
  }
  return checked;
}

}  // namespace

TEST(CFontGL, APrintedWordReadsBackWhereTheLayoutPutsIt) {
  for (bool withPage : {true, false}) {
    CFontScene scene(withPage);
    scene.Run([&](CFont& font, CTextureManager&) {
      CBackBufferPixels pixels;
      const SPrinted printed =
          PrintFrame(font, "HIM", {font.FindGlyph('H'), font.FindGlyph('I'), font.FindGlyph('M')}, &pixels);
      // Three glyphs of four vertices each.
      ASSERT_EQ(printed.quads.size(), 12u);
      int checked = 0;
      for (size_t q = 0; q < 3; ++q)
        checked += ExpectGlyphColor(font, &printed.quads[q * 4], printed.glyphs[q], pixels, kWhite);
      // At least 30 interior texels over the three glyphs, so the colour check can't pass by
      // checking nothing.
      EXPECT_GT(checked, 30) << (withPage ? "BMP page" : "coverage page");
      // Left of the word, below it and right of it nothing was drawn.
      EXPECT_RGB(pixels.At2D(1840, 1910), kBlack);
      EXPECT_RGB(pixels.At2D(1870, 1960), kBlack);
      // quads[10] is the third quad's bottom-right vertex, so this point lies 4 units right of the
      // M.
      EXPECT_RGB(pixels.At2D(printed.quads[10].x + 4, 1910), kBlack);
    });
  }
}

TEST(CFontGL, AColourTokenColoursTheGlyphsAfterIt) {
  CFontScene scene(true);
  scene.Run([&](CFont& font, CTextureManager&) {
    CBackBufferPixels pixels;
    const uint32_t h = font.FindGlyph('H');
    // A 0x02 byte takes the next three bytes as red, green and blue, with 0x80 as full; the
    // expectations show that 0x03 brings back the colour in force before the last token, so the
    // fourth H is red again and not white.
    const SPrinted printed = PrintFrame(font, "H\x02\x80\x01\x01H\x02\x01\x80\x01H\x03H", {h, h, h, h}, &pixels);
    ASSERT_EQ(printed.quads.size(), 16u);
    // Colour bytes of 1 are 1/128: 2 of 255.
    const uint32_t kExpected[4] = {kWhite, 0xFF0202, 0x02FF02, 0xFF0202};
    for (size_t q = 0; q < 4; ++q)
      EXPECT_GT(ExpectGlyphColor(font, &printed.quads[q * 4], h, pixels, kExpected[q]), 10) << q;
  });
}

TEST(CFontGL, ACharacterTheFontLacksShowsABlueBox) {
  CFontScene scene(true);
  scene.Run([&](CFont& font, CTextureManager&) {
    CBackBufferPixels pixels;
    // These three bytes are the UTF-8 form of U+4E00, which this font lacks; the box is one space
    // advance wide and one line high at scale 0.25.
    PrintFrame(font, "\xE4\xB8\x80", {}, &pixels);
    const float space = font.GetGlyph(font.GetSpaceGlyph()).fAdvance * 0.25f;
    const float line = font.GetLineHeight() * 0.25f;
    // The box's middle is blue, while points 2 units past its right side and its bottom are black.
    EXPECT_RGB(pixels.At2D(1850 + space / 2, 1900 + line / 2), kBlue);
    EXPECT_RGB(pixels.At2D(1850 + space + 2, 1900 + line / 2), kBlack);
    EXPECT_RGB(pixels.At2D(1850 + space / 2, 1900 + line + 2), kBlack);
  });
}

TEST(CFontGL, IconsDrawTheirSlotsTextureAndAreRecorded) {
  CFontScene scene(true);
  scene.Run([&](CFont& font, CTextureManager& manager) {
    const uint32_t white[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    const uint32_t green[4] = {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00};
    TextureRecord* plain = manager.CreateFromPixels("white", 2, 2, reinterpret_cast<const uint8_t*>(white), true);
    TextureRecord* owned = manager.CreateFromPixels("green", 2, 2, reinterpret_cast<const uint8_t*>(green), true);
    // The font's colour set below is red at half strength, so the white texture in the tinted slot
    // shows red, while the owned slot's green texture shows green.
    font.SetPageTexture(1, plain, SFontIconSlot::kTinted, 1.0f);
    font.SetPageTexture(2, owned, SFontIconSlot::kOwned, 16.0f);  // natural size: 2 x 16 x 0.8 by 32
    font.SetColor4(128, 0, 0, 128);
    CBackBufferPixels pixels;
    // Each 0x04 byte names the icon slot in the byte after it; slots 1 and 2 are recorded in
    // printing order.
    PrintFrame(font, "\x04\x01\x04\x02\x04\x03", {}, &pixels);
    ASSERT_EQ(font.GetPlacedIconCount(), 2u);  // slot 3 has no texture
    const SPlacedIcon& tinted = font.GetPlacedIcon(0);
    const SPlacedIcon& natural = font.GetPlacedIcon(1);
    EXPECT_EQ(tinted.nSlot, 1u);
    EXPECT_FLOAT_EQ(tinted.fLeft, 1850);
    // A tinted icon is one line step tall and 0.8 of that wide, and the next icon starts at its
    // right edge.
    EXPECT_FLOAT_EQ(tinted.fBottom - tinted.fTop, font.GetLineStep());
    EXPECT_NEAR(tinted.fRight - tinted.fLeft, font.GetLineStep() * 0.8f, 0.001f);
    EXPECT_EQ(natural.nSlot, 2u);
    EXPECT_FLOAT_EQ(natural.fLeft, tinted.fRight);
    EXPECT_NEAR(natural.fRight - natural.fLeft, 25.6f, 0.001f);
    EXPECT_FLOAT_EQ(natural.fBottom - natural.fTop, 32);
    EXPECT_RGB(pixels.At2D((tinted.fLeft + tinted.fRight) / 2, (tinted.fTop + tinted.fBottom) / 2), kRed);
    EXPECT_RGB(pixels.At2D((natural.fLeft + natural.fRight) / 2, (natural.fTop + natural.fBottom) / 2), kGreen);
    // Replacing the owned slot gives its reference back; the other stays the caller's.
    font.SetPageTexture(2, nullptr, 0, 1.0f);
    EXPECT_EQ(manager.Find("green"), nullptr);
    manager.Release(plain);
  });
}

TEST(CFontGL, AnExistingPageTextureIsSharedAndNothingIsRead) {
  // The scene mounts no BMP, and the manager already holds a texture under the page's path, filled
  // with 255 everywhere.
  CFontScene scene(false);
  RunRenderEngine([&] {
    CTextureManager manager("");
    g_pTextureManager = &manager;
    std::vector<uint8_t> texels(size_t(BigFont().page.nWidth) * BigFont().page.nHeight * 4, 255);
    TextureRecord* page =
        manager.CreateFromPixels(kPagePath, BigFont().page.nWidth, BigFont().page.nHeight, texels.data(), false);
    {
      CFont font;
      font.Load(kFontPath);
      EXPECT_EQ(font.GetPageTexture(), page);
      // One reference comes from CreateFromPixels and one from the font, which took the existing
      // texture.
      EXPECT_EQ(page->m_nRefCount, 2u);
    }
    // The font's destructor has given its reference back; the test's own reference is released
    // next.
    EXPECT_EQ(page->m_nRefCount, 1u);
    manager.Release(page);
    g_pTextureManager = nullptr;
  });
}

TEST(CFontGL, FittingTheWindowNarrowsGlyphsToItsAspect) {
  CFontScene scene(true);
  scene.Run([&](CFont& font, CTextureManager&) {
    float width = 0;
    font.GetTextSize("HIM", 0, &width, nullptr);
    font.FitAspectToWindow();  // 1024 x 768: 1.0666667 / 1.3333333
    float fitted = 0;
    font.GetTextSize("HIM", 0, &fitted, nullptr);
    // Only the widths are compared, and the fitted width is 0.8 of the first, the ratio of the two
    // aspects.
    EXPECT_NEAR(fitted, width * 0.8f, 0.001f);
  });
}
