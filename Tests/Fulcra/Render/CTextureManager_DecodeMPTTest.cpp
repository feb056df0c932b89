/*
 * Round-trips 3 x 2 images through the MPT writer and DecodeMPT for versions 0x0100 and 0x0101,
 * expecting R, G, B, A back as B, G, R, A with the top row first. The decoder reaches the image
 * through an entry table, using the entry tagged RGBA and passing over other tags. A file without
 * such an entry yields an empty optional. A bad signature, version, entry table, offset or image
 * size exits with code 1 and names the file.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Fulcra/Render/TextureFiles.h"
#include "Support/PatchedBytes.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"

namespace {

std::optional<STextureImage> DecodeMpt(const std::vector<uint8_t>& file) {
  return DecodeMPT(file.data(), file.size(), "Textures/a.MPT");
}

SRgbaImage ThreeByTwo() {
  SRgbaImage image(3, 2);
  // i x 9 + 1 stays below 256 across the 24 bytes, so every byte differs and a misplaced channel
  // shows up.
  for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i * 9 + 1);
  return image;
}

void ExpectSamePicture(const SRgbaImage& expected, const STextureImage& decoded) {
  ASSERT_EQ(decoded.nWidth, expected.nWidth);
  ASSERT_EQ(decoded.nHeight, expected.nHeight);
  for (size_t i = 0; i < expected.rgba.size(); i += 4) {
    const uint8_t* t = decoded.pixels.data() + i;
    EXPECT_EQ((std::vector<uint8_t>{t[2], t[1], t[0], t[3]}),
              std::vector<uint8_t>(&expected.rgba[i], &expected.rgba[i] + 4))
        << i / 4;
  }
}

}  // namespace

TEST(MptDecode, BothVersionsReadBackTopRowFirst) {
  const SRgbaImage image = ThreeByTwo();
  for (uint16_t version : {0x0100, 0x0101}) {
    const auto decoded = DecodeMpt(WriteMPT(image, version));
    ASSERT_TRUE(decoded) << version;
    ExpectSamePicture(image, *decoded);
  }
}

TEST(MptDecode, TheTagIsRgbaInFileOrderAndOtherEntriesAreSkipped) {
  const SRgbaImage image = ThreeByTwo();
  // The extra INFO entry comes first, which puts the RGBA entry's tag at byte 16.
  const std::vector<uint8_t> file = WriteMPT(image, 0x0101, {{{'I', 'N', 'F', 'O'}, {1, 2, 3, 4, 5}}});
  EXPECT_EQ(0, memcmp(file.data() + 16, "RGBA", 4));
  const auto decoded = DecodeMpt(file);
  ASSERT_TRUE(decoded);
  ExpectSamePicture(image, *decoded);
}

TEST(MptDecode, NoRgbaEntryGivesNoTexture) {
  // Byte 8 is the first entry's tag; renaming it leaves the file with no RGBA entry.
  const std::vector<uint8_t> file = Patched(WriteMPT(ThreeByTwo()), 8, {'A', 'B', 'G', 'R'});
  EXPECT_FALSE(DecodeMpt(file));
}

TEST(MptDecodeDeathTest, DamagedFilesAreFatal) {
  const std::vector<uint8_t> good = WriteMPT(ThreeByTwo(), 0x0100);  // entry at 8, image at 16
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    const char* message;
  };
  // In the 0x0100 file, the signature ends at byte 3, the version sits at 4, the entry count at 6
  // and the entry's offset at 12, and the width and height are 32-bit values at 16 and 20. A width
  // of 0x00010000 needs far more bytes than the file has, while 0x7FFFFFFF by 0x7FFFFFFF hits the
  // 16777216-texel cap first.
  const Case kCases[] = {
      {"magic", Patched(good, 3, {'X'}), "CTextureManager_DecodeMPT\\.cpp\\([0-9]+\\): Textures/a\\.MPT: Not a MPT\n"},
      {"version", Patched(good, 4, {0x02, 0x01}),
       "CTextureManager_DecodeMPT\\.cpp\\([0-9]+\\): Textures/a\\.MPT: Unsupported version"},
      {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 6), "Textures/a\\.MPT: damaged MPT header"},
      {"entry count", Patched(good, 6, {0xFF, 0x00}), "Textures/a\\.MPT: MPT entry table of 255 entries doesn't fit"},
      {"offset", Patched(good, 12, {0xF0, 0xFF, 0xFF, 0xFF}),
       "Textures/a\\.MPT: MPT image offset 4294967280 doesn't fit"},
      {"size", Patched(good, 16, {0x00, 0x00, 0x01, 0x00}), "Textures/a\\.MPT: MPT image of 65536x2 doesn't fit"},
      {"huge size", Patched(good, 16, {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F}),
       "Textures/a\\.MPT: 2147483647 x 2147483647 texels, more than the 16777216 texels pictures may have"},
      {"zero size", Patched(good, 16, {0, 0, 0, 0}), "Textures/a\\.MPT: MPT image of 0x2 doesn't fit"},
      {"pixels cut", std::vector<uint8_t>(good.begin(), good.end() - 1),
       "Textures/a\\.MPT: MPT image of 3x2 doesn't fit"},
  };
  for (const Case& c : kCases) {
    EXPECT_EXIT(DecodeMpt(c.file), testing::ExitedWithCode(1), c.message) << c.name;
  }
}
