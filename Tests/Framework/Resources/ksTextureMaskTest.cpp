/*
 * Checks how a texture mask is built from one byte per texel. At depth 1 the bytes are copied; at
 * depth 0 each texel becomes a bit that is set when its byte reaches the threshold. Masks read
 * from raw files are flipped vertically, and a wrong size or a missing file ends the process.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Framework/Resources/ksTextureMask.h"
#include "Support/JpegPictures.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/RawMaskWriter.h"

using Kestrom::CTextureMask;

namespace {

std::vector<uint8_t> Data(const CTextureMask& mask) {
  return std::vector<uint8_t>(mask.GetData(), mask.GetData() + mask.GetDataSize());
}

// Alpha 1, 2, 3 in the top row and 4, 5, 6 below it.
SRgbaImage SixAlphas() {
  // Only the alpha byte, the fourth of each texel, is set.
  SRgbaImage image(3, 2);
  for (int i = 0; i < 6; ++i) image.rgba[size_t(i) * 4 + 3] = uint8_t(i + 1);
  return image;
}

}  // namespace

TEST(TextureMask, DepthOneCopiesDepthZeroMarksBytesReachingTheThreshold) {
  // With threshold 128 the first eight bytes give bits 0,0,1,1,0,1,1,0, which is 0x36. The ninth
  // byte, 130, sets the top bit of a second byte, giving 0x80.
  const std::vector<uint8_t> kSource = {0, 127, 128, 255, 1, 200, 128, 0, 130};
  const struct {
    int depth;
    std::vector<uint8_t> data;
  } kCases[] = {
      {1, kSource},
      {0, {0x36, 0x80}},  // 9 texels in 2 bytes, the first texel in the highest bit
      {2, {}},
  };
  for (const auto& c : kCases) {
    CTextureMask mask;
    // Depth 2 leaves no data but still records width, height and depth.
    mask.Build(kSource.data(), 3, 3, c.depth, 128);
    EXPECT_EQ(Data(mask), c.data) << "depth " << c.depth;
    EXPECT_EQ(mask.GetWidth(), 3);
    EXPECT_EQ(mask.GetHeight(), 3);
    EXPECT_EQ(mask.GetDepth(), c.depth);
  }
}

TEST(TextureMask, ARawFilesFirstRowBecomesTheLast) {
  CVfsFolder folder;
  // The raw file carries the six alpha values, so the mask's bytes can be compared with them
  // directly.
  folder.Add("Masks/six.raw", WriteRawMask(SixAlphas()));
  for (bool archive : {false, true}) {
    if (archive) folder.Pack();
    folder.Mount(archive);
    CTextureMask* mask = CTextureMask::FromRawFile("Masks\\six.raw", 3, 2, 1, 1);
    EXPECT_EQ(Data(*mask), (std::vector<uint8_t>{4, 5, 6, 1, 2, 3})) << archive;
    delete mask;
  }
}

TEST(TextureMask, ARawFileOfAnotherSizeOrNoneIsFatal) {
  CVfsFolder folder;
  folder.Add("Masks/six.raw", WriteRawMask(SixAlphas()));
  folder.Mount(false);
  // A 3x2 file holds 6 bytes where 4x2 needs 8, which is fatal.
  EXPECT_EXIT(CTextureMask::FromRawFile("Masks\\six.raw", 4, 2, 1, 1), testing::ExitedWithCode(1),
              "ksTextureMask\\.cpp\\([0-9]+\\): Masks\\\\six\\.raw: raw mask of 6 bytes for 4x2 texels");
  EXPECT_EXIT(CTextureMask::FromRawFile("Masks\\none.raw", 3, 2, 1, 1), testing::ExitedWithCode(1),
              "ksTextureMask\\.cpp\\([0-9]+\\): No such file: Masks\\\\none\\.raw");
}
