/*
 * Checks the font writer. It covers the code list, the font rasterized with default options, its
 * glyph page, the nibble coverage and BMP forms of that page, the fatal checks of WriteFNT and
 * RasterizeFont, and the files the "fonts" command writes, read back through the VFS and CFont.
 * The rasterized font is built once and shared by all the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Render/ByteOrder.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/FontPage.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/FontWriter.h"

namespace {

// The function-local static rasterizes on the first call only; later tests in the process reuse
// the same font.
const SRasterizedFont& Font() {
  static const SRasterizedFont font = RasterizeFont(SFontRasterOptions());
  return font;
}

// Page texels inside any glyph's rectangle.
std::vector<bool> GlyphTexels(const SRasterizedFont& font) {
  // One flag per page texel, row-major.
  std::vector<bool> inside(size_t(font.page.nWidth) * font.page.nHeight, false);
  for (const SFontFileGlyph& glyph : font.file.glyphs) {
    // Glyph metrics are in quarter texels, so dividing by 4 gives texels. For example, fY 40 with
    // fHeight 64 marks rows 10 through 25, and int() truncates both ends.
    for (int y = int(glyph.fY / 4); y < int((glyph.fY + glyph.fHeight) / 4); ++y) {
      for (int x = int(glyph.fX / 4); x < int((glyph.fX + glyph.fWidth) / 4); ++x)
        inside[size_t(y) * font.page.nWidth + x] = true;
    }
  }
  return inside;
}

}  // namespace

TEST(FontWriter, GameCodesCoverTheLanguagesOnce) {
  const std::vector<uint32_t> codes = GameFontCodes();
  const std::set<uint32_t> unique(codes.begin(), codes.end());
  // The set drops duplicates, so equal sizes mean no code appears twice.
  EXPECT_EQ(unique.size(), codes.size());
  for (uint32_t code : {0x20u,  0x7Eu,  0xDFu,  0xE9u,  0xF1u,  0x141u, 0x153u,  0x17Eu,  0x401u,  0x416u,
                        0x44Fu, 0x451u, 0x454u, 0x457u, 0x490u, 0x491u, 0x20ACu, 0x2019u, 0x201Eu, 0x2026u}) {
    EXPECT_TRUE(unique.count(code)) << std::hex << code;
  }
  // The control code 0x7F must be absent.
  EXPECT_FALSE(unique.count(0x7F));
}

TEST(FontWriter, GlyphsAreGroupedByTheLowByteOfTheirCode) {
  std::set<uint32_t> seen;
  // 0x100 is no low byte, so the first glyph always opens a group.
  uint32_t previous = 0x100;
  for (const SFontFileGlyph& glyph : Font().file.glyphs) {
    const uint32_t lowByte = glyph.nCode & 0xFF;
    // A new group starts whenever the low byte changes. A failed insert means that low byte
    // already had an earlier group, so its glyphs are not contiguous.
    if (lowByte != previous) {
      EXPECT_TRUE(seen.insert(lowByte).second) << std::hex << glyph.nCode;
    }
    previous = lowByte;
  }
  // Exactly one glyph per game code.
  EXPECT_EQ(Font().file.glyphs.size(), GameFontCodes().size());
}

TEST(FontWriter, GlyphImagesLieInTheirRectanglesOnly) {
  const SRasterizedFont& font = Font();
  const std::vector<bool> inside = GlyphTexels(font);
  size_t covered = 0;
  for (size_t i = 0; i < inside.size(); ++i) {
    const uint8_t* texel = font.page.rgba.data() + i * 4;
    // The AND equals 255 only if all three channels are 255. The page is white, and alpha alone
    // carries the shapes.
    ASSERT_EQ(texel[0] & texel[1] & texel[2], 255) << i;
    if (!inside[i]) {
      // Alpha must be zero outside every glyph rectangle, so no glyph bleeds into empty page.
      ASSERT_EQ(texel[3], 0) << "texel " << i << " outside every glyph";
    }
    covered += texel[3] > 0;
  }
  // More than one texel in twenty has some coverage, so the page is not nearly blank.
  EXPECT_GT(covered, inside.size() / 20);
  for (const SFontFileGlyph& glyph : font.file.glyphs) {
    if (glyph.nCode == ' ' || glyph.nCode == 0xA0) continue;  // the spaces
    EXPECT_GT(glyph.fWidth, 0) << std::hex << glyph.nCode;
    EXPECT_GT(glyph.fAdvance, 0) << std::hex << glyph.nCode;
  }
}

TEST(FontWriter, MetricsAreQuarterTexels) {
  const SRasterizedFont& font = Font();
  // Line height is a whole number of texels in quarter units, and taller than 24 texels.
  EXPECT_EQ(font.file.nLineHeight % 4, 0);
  EXPECT_GT(font.file.nLineHeight, 24 * 4);
  const auto a = std::find_if(font.file.glyphs.begin(), font.file.glyphs.end(),
                              [](const SFontFileGlyph& g) { return g.nCode == 'A'; });
  ASSERT_NE(a, font.file.glyphs.end());
  EXPECT_EQ(int(a->fX) % 4, 0);
  // 'A' stands between 14 and 24 texels tall.
  EXPECT_GT(a->fHeight, 14 * 4);
  EXPECT_LT(a->fHeight, 24 * 4);
}

TEST(FontWriter, CoverageIsThePagesAlphaInNibbles) {
  const SRasterizedFont& font = Font();
  // Two texels per byte.
  ASSERT_EQ(font.file.coverage.size(), size_t(font.page.nWidth) * font.page.nHeight / 2);
  for (size_t i = 0; i < font.file.coverage.size() * 2; ++i) {
    // Even texels take the low nibble and odd ones the high nibble. For byte 0x5A, texel 0 gets 10
    // and texel 1 gets 5.
    const int nibble = i % 2 ? font.file.coverage[i / 2] >> 4 : font.file.coverage[i / 2] & 15;
    // Multiplying by 17 maps 0..15 onto 0..255, since 15·17 = 255. Levels are 17 apart, so a
    // difference of at most 8 means the nibble is the nearest level.
    ASSERT_LE(std::abs(nibble * 17 - font.page.rgba[i * 4 + 3]), 8) << i;
  }
}

TEST(FontWriter, PageBmpStoresTheBottomRowFirst) {
  const SRasterizedFont& font = Font();
  const std::vector<uint8_t> bmp = WriteFontPageBMP(font.page);
  // These are BMP header fields: the width at offset 18, the height at 22 and the bits per pixel
  // at 28.
  ASSERT_EQ(bmp[0], 'B');
  EXPECT_EQ(ReadU32LE(&bmp[18]), uint32_t(font.page.nWidth));
  EXPECT_EQ(ReadU32LE(&bmp[22]), uint32_t(font.page.nHeight));
  EXPECT_EQ(ReadU16LE(&bmp[28]), 32);
  // Offset 10 holds where the pixel data starts.
  const uint8_t* stored = bmp.data() + ReadU32LE(&bmp[10]);
  const size_t rowBytes = size_t(font.page.nWidth) * 4;
  for (int row = 0; row < font.page.nHeight; ++row) {
    // Stored row i holds page row height-1-i. Only alpha is compared.
    const uint8_t* bottomUp = stored + (font.page.nHeight - 1 - row) * rowBytes;
    for (size_t i = 0; i < rowBytes; i += 4) ASSERT_EQ(bottomUp[i + 3], font.page.At(0, row)[i + 3]) << row;
  }
}

TEST(FontWriterDeathTest, FieldsTooNarrowForTheVersionAreFatal) {
  SFontFile file;
  file.nVersion = 0x0101;
  file.glyphs.resize(3);
  // Version 0x0101 holds exactly 224 glyphs. Any other count exits with code 1 and this message.
  EXPECT_EXIT(WriteFNT(file), testing::ExitedWithCode(1), "version 0101 holds 224 glyphs, not 3");
  file.nVersion = 0x0100;
  // 224 glyphs pass the count check, so the failure comes from a value of 300 too wide for a
  // version 0100 field.
  file.glyphs.assign(224, {0, 0, 0, 300, 4, 0, 0, 4});
  EXPECT_EXIT(WriteFNT(file), testing::ExitedWithCode(1), "font writer: 300 doesn't fit a field of version 0100");
  SFontRasterOptions options;
  options.codes = {'A', 0x4E00};
  // The expected message is a regular expression, so the dot and plus are escaped. U+4E00 is
  // absent from the font, which is fatal.
  EXPECT_EXIT(RasterizeFont(options), testing::ExitedWithCode(1), "DejaVuSans\\.ttf has no glyph for U\\+4E00");
}

// The names the engine and the framework load.
TEST(FontWriter, FontsCommandWritesTheDemoFontsAndTheirPages) {
  CVfsFolder folder;
  const std::string builder = PANNATO_BINARY_DIR "/Tools/ContentBuilder/ContentBuilder";
  ASSERT_EQ(system((builder + " fonts " + folder.GetTemp().GetPath() + "/Content").c_str()), 0);
  CVFS& vfs = folder.Mount(false);
  for (const char* path : {"Fonts\\System.fnt", "Fonts\\default.fnt"}) {
    std::vector<uint8_t> files[2];
    for (int page = 0; page < 2; ++page) {
      // Pass 0 opens the font itself; pass 1 opens the same name with ".bmp" appended, which is
      // its page.
      SVFSFile* file = vfs.Open((std::string(path) + (page ? ".bmp" : "")).c_str(), EContentKind::Font);
      ASSERT_NE(file, nullptr) << path << (page ? ".bmp" : "");
      files[page].resize(vfs.GetSize(file));
      vfs.Read(file, files[page].data(), static_cast<uint32_t>(files[page].size()), true);
      vfs.Close(file);
    }
    CFont font;
    font.LoadFromMemory(files[0].data(), files[0].size(), path);
    // The loaded font must have the euro sign, U+20AC.
    EXPECT_NE(font.FindGlyph(0x20AC), CFont::kNoGlyph) << path;
    const SFontFile file = ReadFontFile(files[0].data(), files[0].size(), path);
    // The command writes version 0x0201 fonts.
    EXPECT_EQ(file.nVersion, 0x0201);
    // The decoded page is RGBA, four bytes per texel of the size the font file states.
    EXPECT_EQ(DecodeFontPageBMP(files[1].data(), files[1].size(), path, file.nPageWidth, file.nPageHeight).size(),
              size_t(file.nPageWidth) * file.nPageHeight * 4);
  }
  // Without its folder argument the command must fail.
  EXPECT_NE(system((builder + " fonts 2>/dev/null").c_str()), 0);
}
