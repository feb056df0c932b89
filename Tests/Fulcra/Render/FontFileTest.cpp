/*
 * Writes fonts with WriteFNT, reads them back with ReadFontFile and compares every glyph field,
 * the line height, the page size and the coverage for versions 0x0100 to 0x0201. Files before
 * 0x0200 hold a fixed 224 glyphs numbered 32 to 255, while later ones hold only the rasterised
 * codes. Damaged files exit with code 1 and a message prefixed by FontFile.cpp and the line.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Fulcra/Render/FontFile.h"
#include "Tests/Fulcra/Render/FontTestFonts.h"

namespace {

SFontFile Read(const std::vector<uint8_t>& bytes) { return ReadFontFile(bytes.data(), bytes.size(), "Fonts/bad.fnt"); }

void ExpectSameGlyph(const SFontFileGlyph& a, const SFontFileGlyph& b, size_t index) {
  EXPECT_EQ(a.nCode, b.nCode) << index;
  EXPECT_EQ(a.fX, b.fX) << index;
  EXPECT_EQ(a.fY, b.fY) << index;
  EXPECT_EQ(a.fWidth, b.fWidth) << index;
  EXPECT_EQ(a.fHeight, b.fHeight) << index;
  EXPECT_EQ(a.fOffsetX, b.fOffsetX) << index;
  EXPECT_EQ(a.fOffsetY, b.fOffsetY) << index;
  EXPECT_EQ(a.fAdvance, b.fAdvance) << index;
}

}  // namespace

// Small enough for the byte-sized fields of 1.00.
TEST(FontFile, EveryVersionReadsBackWhatWasWritten) {
  const struct {
    uint16_t version;
    size_t recordSize;
  } kVersions[] = {{0x0100, 9}, {0x0101, 14}, {0x0102, 14}, {0x0200, 18}, {0x0201, 32}};
  for (const auto& c : kVersions) {
    SFontRasterOptions options;
    options.nPixelSize = 10;
    options.nVersion = c.version;
    options.codes = {' ', 'A', 'g', 0x20AC, 0x0416};
    const SFontFile written = RasterizeFont(options).file;
    const std::vector<uint8_t> bytes = WriteFNT(written);
    // The header is 6 bytes, plus 2 for the line height from 0x0102 and 4 more from 0x0200; the
    // expected size also counts the glyph records and 4 bytes of page size before the coverage.
    const size_t header = 6 + (c.version >= 0x0102 ? 2 : 0) + (c.version >= 0x0200 ? 4 : 0);
    EXPECT_EQ(bytes.size(), header + written.glyphs.size() * c.recordSize + 4 + written.coverage.size())
        << std::hex << c.version;

    const SFontFile read = Read(bytes);
    EXPECT_EQ(read.nVersion, c.version);
    // Before 0x0102 no line height is stored, so it reads as 0.
    EXPECT_EQ(read.nLineHeight, c.version >= 0x0102 ? written.nLineHeight : 0) << std::hex << c.version;
    ASSERT_EQ(read.glyphs.size(), c.version >= 0x0200 ? 5u : 224u) << std::hex << c.version;
    for (size_t i = 0; i < read.glyphs.size(); ++i) ExpectSameGlyph(read.glyphs[i], written.glyphs[i], i);
    EXPECT_EQ(read.nPageWidth, written.nPageWidth);
    EXPECT_EQ(read.nPageHeight, written.nPageHeight);
    EXPECT_EQ(read.coverage, written.coverage);
  }
}

TEST(FontFile, OldFilesNumberTheirGlyphsFromSpace) {
  const SFontFile read = Read(WriteFNT(MadeFont(OldGlyphs(), 0x0101)));
  ASSERT_EQ(read.glyphs.size(), 224u);
  EXPECT_EQ(read.glyphs[0].nCode, 32u);
  // Index 0x80 - 32 = 96 holds code 0x80, since each code is its index plus 32.
  EXPECT_EQ(read.glyphs[0x80 - 32].nCode, 0x80u);
  EXPECT_EQ(read.glyphs[223].nCode, 255u);
}

TEST(FontFileDeathTest, DamagedFilesAreFatalAndNamed) {
  const std::vector<uint8_t> good = WriteFNT(MadeFont({{'A', 0, 0, 4, 4, 0, 0, 4}, {' ', 0, 0, 0, 0, 0, 0, 4}}));
  const size_t countAt = 4 + 2 + 2;
  // The page size follows the 4-byte count and two 32-byte glyph records, so it starts at 8 + 4 +
  // 64 = 76.
  const size_t pageAt = countAt + 4 + 2 * 32;
  const auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> file = good;
    memcpy(file.data() + at, bytes.data(), bytes.size());
    return file;
  };
  // With two glyph records written, counts of 0, 4 and 0xFFFFFFFF are all rejected. A 9 x 8 page
  // needs 72 coverage bytes where only 64 exist, a page of width 0 is rejected, and a file one
  // coverage byte short makes 8 x 8 itself too big.
  const struct {
    const char* name;
    std::vector<uint8_t> file;
    const char* message;
  } kCases[] = {
      {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 5), "Fonts/bad\\.fnt: font file ends early"},
      {"no glyphs", patched(countAt, {0, 0, 0, 0}), "Fonts/bad\\.fnt: bad glyph count 0"},
      {"too many glyphs", patched(countAt, {4, 0, 0, 0}), "Fonts/bad\\.fnt: bad glyph count 4"},
      {"huge count", patched(countAt, {0xFF, 0xFF, 0xFF, 0xFF}), "Fonts/bad\\.fnt: bad glyph count 4294967295"},
      {"page too big", patched(pageAt, {9, 0, 8, 0}), "Fonts/bad\\.fnt: bad font page size 9x8"},
      {"empty page", patched(pageAt, {0, 0, 8, 0}), "Fonts/bad\\.fnt: bad font page size 0x8"},
      {"coverage cut", std::vector<uint8_t>(good.begin(), good.end() - 1), "Fonts/bad\\.fnt: bad font page size 8x8"},
      {"page size cut", std::vector<uint8_t>(good.begin(), good.begin() + pageAt + 3),
       "Fonts/bad\\.fnt: font file ends early"},
  };
  // Each message must follow the source file and line prefix that the fatal exit prints.
  for (const auto& c : kCases) {
    EXPECT_EXIT(Read(c.file), testing::ExitedWithCode(1), std::string("FontFile\\.cpp\\([0-9]+\\): ") + c.message)
        << c.name;
  }
}
