/*
 * Checks the font page reader against pages that the content builder's writers make. A page
 * written by WriteFontPageBMP must decode back to the same RGBA texels at several heights.
 * ExpandFontCoverage must turn packed coverage into white texels whose alpha comes from the
 * coverage. Malformed pages must end the process with exit code 1 and a message that names
 * FontPage.cpp, the page path and the mismatch. Numbered gives every byte its own value so that a
 * misplaced row or channel shows, and Decode supplies the one path that every expected message
 * names.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Fulcra/Render/FontPage.h"
#include "Tools/ContentBuilder/Writers/BmpWriter.h"
#include "Tools/ContentBuilder/Writers/FontWriter.h"

namespace {

// Every texel different, so a row or channel out of place shows.
SRgbaImage Numbered(int width, int height) {
  SRgbaImage image(width, height);
  // Because 7 is odd, i * 7 + 1 taken modulo 256 repeats only after 256 bytes, so the small test
  // pages never hold two equal bytes.
  for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i * 7 + 1);
  return image;
}

std::vector<uint8_t> Decode(const std::vector<uint8_t>& bmp, uint32_t width, uint32_t height) {
  // This path appears in each expected death message, with its dots escaped there.
  return DecodeFontPageBMP(bmp.data(), bmp.size(), "Fonts/a.fnt.bmp", width, height);
}

}  // namespace

// An odd height turns the middle row's channels too.
TEST(FontPage, BmpRowsTurnTopDownAndChannelsBecomeRGBA) {
  // Height 1 is a single row that the flip leaves in place, so only the channel order is tested
  // there, and height 2 has no middle row at all.
  for (int height : {1, 2, 3, 5}) {
    const SRgbaImage page = Numbered(3, height);
    EXPECT_EQ(Decode(WriteFontPageBMP(page), 3, height), page.rgba) << height;
  }
}

TEST(FontPage, CoverageGivesWhiteWithNibbleAlpha) {
  const std::vector<uint8_t> coverage = {0xF0, 0x3A, 0x01};
  const std::vector<uint8_t> rgba = ExpandFontCoverage(coverage, 3, 2);
  // Each 4-bit coverage value n becomes alpha n * 17, low nibble first: 0xF0 gives 0 then 255,
  // 0x3A gives 170 (10 * 17) then 51, and 0x01 gives 17 then 0.
  const uint8_t kAlpha[6] = {0, 255, 170, 51, 17, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(rgba[i * 4], 255);
    EXPECT_EQ(rgba[i * 4 + 1], 255);
    EXPECT_EQ(rgba[i * 4 + 2], 255);
    EXPECT_EQ(rgba[i * 4 + 3], kAlpha[i]) << i;
  }
}

TEST(FontPage, AnOddPixelCountLeavesTheLastPixelClear) {
  // One byte covers pixels 0 and 1, so pixel 2 has no coverage. Byte 7 is pixel 1's alpha, and
  // bytes 8 and 11 are pixel 2's red and alpha, which stay 0 rather than white.
  const std::vector<uint8_t> rgba = ExpandFontCoverage({0xFF}, 3, 1);
  EXPECT_EQ(rgba[7], 255);
  EXPECT_EQ(rgba[8], 0);
  EXPECT_EQ(rgba[11], 0);
}

TEST(FontPageDeathTest, WrongPagesAreFatal) {
  const std::vector<uint8_t> good = WriteFontPageBMP(Numbered(4, 4));
  // The whole page minus its last byte, so the header still fits but the pixels don't.
  std::vector<uint8_t> cut(good.begin(), good.end() - 1);
  const struct {
    const char* name;
    std::vector<uint8_t> bmp;
    uint32_t width, height;
    const char* message;
  } kCases[] = {
      {"not a bmp", {'P', 'N', 'G', 0}, 4, 4, "Fonts/a\\.fnt\\.bmp Not a BMP"},
      {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 20), 4, 4,
       "Fonts/a\\.fnt\\.bmp: BMP header doesn't fit the file"},
      {"width", good, 8, 4, "BMP Fonts/a\\.fnt\\.bmp width doesn't match font 4!=8"},
      {"height", WriteFontPageBMP(Numbered(256, 128)), 256, 256,
       "BMP Fonts/a\\.fnt\\.bmp height doesn't match font 128!=256"},
      {"bits", WriteBMP(Numbered(4, 4), {24, false}), 4, 4,
       "Fonts/a\\.fnt\\.bmp is 24 bits: Only 32-bit RGBA bitmaps are accepted"},
      {"pixels cut", cut, 4, 4, "Fonts/a\\.fnt\\.bmp: BMP pixels don't fit the file"},
  };
  for (const auto& c : kCases) {
    // EXPECT_EXIT runs the decode in a child process. Its message is a regular expression, which
    // is why the dots are escaped and the reader's line number is matched as [0-9]+.
    EXPECT_EXIT(Decode(c.bmp, c.width, c.height), testing::ExitedWithCode(1),
                std::string("FontPage\\.cpp\\([0-9]+\\): ") + c.message)
        << c.name;
  }
}
