/*
 * Writes 4 x 2 bitmaps with the content builder writer at 16, 24 and 32 bits and as paletted 8-bit
 * files, decodes them with DecodeBMP and checks the texels. They come back as B, G, R, A with the
 * first row at the top, whatever the sign of the height. A file that isn't a BMP, or one with a
 * bit count such as 1, 4, 15 or 48, gives an empty optional. A damaged header, palette or pixel
 * area exits with code 1 and a message naming the file.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Fulcra/Render/TextureFiles.h"
#include "Support/PatchedBytes.h"
#include "Tools/ContentBuilder/Writers/BmpWriter.h"

namespace {

// This fixed name is the one that every fatal message below must contain.
std::optional<STextureImage> Decode(const std::vector<uint8_t>& file) {
  return DecodeBMP(file.data(), file.size(), "Textures/b.BMP");
}

// 4 x 2 (rows of 4 texels are whole words at every bit count): distinct colours, and a
// first row that differs from the second.
SRgbaImage FourByTwo() {
  SRgbaImage image(4, 2);
  const uint8_t kTexels[8][4] = {{255, 0, 0, 255},  {0, 255, 0, 128},   {0, 0, 255, 64}, {248, 128, 8, 0},
                                 {16, 32, 64, 255}, {200, 100, 50, 10}, {0, 0, 0, 255},  {255, 255, 255, 255}};
  memcpy(image.rgba.data(), kTexels, sizeof(kTexels));
  return image;
}

// RGBA of texel i of a decoded (BGRA) image.
std::vector<int> Rgba(const STextureImage& image, int i) {
  const uint8_t* t = image.pixels.data() + i * 4;
  return {t[2], t[1], t[0], t[3]};
}

}  // namespace

TEST(BmpDecode, EveryBitCountAndHeightSignReadsTheFirstRowAsTheTop) {
  const SRgbaImage image = FourByTwo();
  for (int bits : {16, 24, 32}) {
    for (bool negative : {true, false}) {
      const auto decoded = Decode(WriteBMP(image, {bits, negative}));
      ASSERT_TRUE(decoded) << bits;
      ASSERT_EQ(decoded->nWidth, 4);
      ASSERT_EQ(decoded->nHeight, 2);
      for (int i = 0; i < 8; ++i) {
        const uint8_t* e = image.At(i % 4, i / 4);
        // Only 32 bits carries alpha; 16 and 24 bits come back opaque.
        std::vector<int> expected = {e[0], e[1], e[2], bits == 32 ? e[3] : 255};
        if (bits == 16) {
          // 5 bits a channel, widened as c x 8 + c / 4 (green through its 6-bit form).
          for (int c = 0; c < 3; ++c) expected[c] = (e[c] >> 3) * 8 + (e[c] >> 3) / 4;
          // For example, texel 3 (R 248, G 128, B 8) becomes 255, 130, 8 at 16 bits; green goes
          // 128 >> 3 = 16, then 32 in 6 bits, then 32 x 4 + 32 / 16 = 130.
          expected[1] = ((e[1] >> 3) * 2) * 4 + ((e[1] >> 3) * 2) / 16;
        }
        EXPECT_EQ(Rgba(*decoded, i), expected)
            << bits << " bits, texel " << i << (negative ? " negative" : " positive");
      }
    }
  }
}

TEST(BmpDecode, PalettedTexelsIndexThePalette) {
  const std::vector<uint8_t> indices = {2, 0, 1, 1, 0, 0, 2, 1};
  // Entries B, G, R, A: without any alpha all become opaque; with some alpha they stay.
  const auto noAlpha = Decode(WriteBMP8(4, 2, indices, {0x00102030, 0x00405060, 0x00708090}));
  ASSERT_TRUE(noAlpha);
  EXPECT_EQ(Rgba(*noAlpha, 0), (std::vector<int>{0x70, 0x80, 0x90, 255}));
  EXPECT_EQ(Rgba(*noAlpha, 2), (std::vector<int>{0x40, 0x50, 0x60, 255}));
  // Entry 1 now has alpha 0x80, so the zero alphas of entries 0 and 2 are kept too, as texel 1
  // (index 0) shows.
  const auto withAlpha = Decode(WriteBMP8(4, 2, indices, {0x00102030, 0x80405060, 0x00708090}, false));
  ASSERT_TRUE(withAlpha);
  EXPECT_EQ(Rgba(*withAlpha, 1), (std::vector<int>{0x10, 0x20, 0x30, 0}));
  EXPECT_EQ(Rgba(*withAlpha, 7), (std::vector<int>{0x40, 0x50, 0x60, 0x80}));
}

TEST(BmpDecode, OtherFilesAndBitCountsGiveNoTexture) {
  const std::vector<uint8_t> good = WriteBMP(FourByTwo());
  // Swapping the first two bytes breaks the signature, so the file is not a BMP and yields no
  // texture rather than an exit.
  EXPECT_FALSE(Decode(Patched(good, 0, {'M', 'B'})));
  // Byte 28 holds the bit count.
  for (uint8_t bits : {1, 4, 15, 48}) EXPECT_FALSE(Decode(Patched(good, 28, {bits, 0}))) << int(bits);
}

TEST(BmpDecodeDeathTest, DamagedFilesAreFatalNamingTheFile) {
  const std::vector<uint8_t> good = WriteBMP(FourByTwo());
  const std::vector<uint8_t> paletted = WriteBMP8(4, 2, std::vector<uint8_t>(8), {0x00FFFFFF});
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    const char* message;
  };
  // The patched offsets are 10 for the pixel data offset, 18 for the width, 22 for the height and
  // 46 for the palette entry count of the paletted file. A height of 0x80000000 is reported as
  // 2147483648 rows. For "tall", 4 x 4194304 = 16777216 equals the texel cap, so it passes that
  // limit and fails on the file size instead.
  const Case kCases[] = {
      {"headers cut", std::vector<uint8_t>(good.begin(), good.begin() + 40),
       "Textures/b\\.BMP: BMP headers don't fit the file"},
      {"pixels cut", std::vector<uint8_t>(good.begin(), good.end() - 1),
       "Textures/b\\.BMP: BMP of 4x2 doesn't fit the file"},
      {"data offset", Patched(good, 10, {0xFF, 0xFF, 0xFF, 0xFF}), "Textures/b\\.BMP: BMP of 4x2 doesn't fit the file"},
      {"negative width", Patched(good, 18, {0xFC, 0xFF, 0xFF, 0xFF}),
       "Textures/b\\.BMP: BMP of -4x2 doesn't fit the file"},
      {"zero height", Patched(good, 22, {0, 0, 0, 0}), "Textures/b\\.BMP: BMP of 4x0 doesn't fit the file"},
      {"lowest height", Patched(good, 22, {0, 0, 0, 0x80}),
       "Textures/b\\.BMP: 4 x 2147483648 texels, more than the 16777216 texels pictures may have"},
      {"huge", Patched(good, 18, {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F}),
       "Textures/b\\.BMP: 2147483647 x 2147483647 texels, more than"},
      {"tall", Patched(good, 22, {0, 0, 0x40, 0}), "Textures/b\\.BMP: BMP of 4x4194304 doesn't fit the file"},
      {"palette 257", Patched(paletted, 46, {0x01, 0x01}),
       "Textures/b\\.BMP: BMP palette of 257 entries \\(256 at most\\)"},
      {"palette cut", Patched(paletted, 46, {0xFF, 0x00}), "Textures/b\\.BMP: BMP palette doesn't fit the file"},
  };
  for (const Case& c : kCases) {
    EXPECT_EXIT(Decode(c.file), testing::ExitedWithCode(1), c.message) << c.name;
  }
}
