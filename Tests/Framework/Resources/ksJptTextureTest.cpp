/*
 * Checks CJptTexture, which reads a JPT file holding a JPEG colour stream and an optional alpha
 * stream and keeps the decoded texels in memory. The fixture writes four files but leaves mounting
 * to each test, so a test can pack the folder or add files of its own first. Texels are four bytes
 * in blue, green, red, alpha order, with the picture's bottom row first in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "Framework/Resources/ksJpegDecoder.h"
#include "Framework/Resources/ksJptTexture.h"
#include "Framework/Resources/ksTextureMask.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Support/JpegPictures.h"
#include "Support/PatchedBytes.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/JpegWriter.h"
#include "Tools/ContentBuilder/Writers/JptWriter.h"
#include "Tools/ContentBuilder/Writers/RawMaskWriter.h"

using Kestrom::CJptTexture;
using Kestrom::CTextureMask;

namespace {

const SColour kJptRed = {255, 0, 0, 255}, kJptBlue = {0, 0, 255, 0};

// Opaque red in the top 16 rows, transparent blue in the 16 below.
SRgbaImage JptRedOverBlue() { return SplitPicture(16, 32, 16, kJptRed, kJptBlue); }

// Opaque only in the top-left 8 x 8 texels.
SRgbaImage OpaqueCorner() {
  // Every texel starts at alpha 0; the loop raises only the alpha byte of the 8 x 8 block at the
  // top left.
  SRgbaImage image = FlatPicture(16, 16, {40, 80, 120, 0});
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) image.At(x, y)[3] = 255;
  }
  return image;
}

// Where the entropy-coded data of a JPEG file's first scan starts.
size_t EntropyData(const std::vector<uint8_t>& file) {
  for (size_t i = 0; i + 4 < file.size(); ++i) {
    if (file[i] == 0xFF && file[i + 1] == 0xDA) return i + 2 + (size_t(file[i + 2]) << 8 | file[i + 3]);
  }
  return file.size();
}

std::vector<uint8_t> Jpeg(const SRgbaImage& image, SJpegOptions options = {}) {
  // Quality is forced over whatever the caller passed, so each variant differs from the plain
  // picture only in the option its case sets.
  options.nQuality = kExactQuality;
  return WriteJPEG(image, options);
}

class JptTexture : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pTextureManager = &m_Manager;
    m_Folder.Add("Textures/pair.jpt", WriteJPT(JptRedOverBlue(), kExactQuality));
    m_Folder.Add("Textures/corner.jpt", WriteJPT(OpaqueCorner(), kExactQuality));
    m_Folder.Add("Textures/corner.raw", WriteRawMask(OpaqueCorner()));
    // opaque.jpt pairs a colour stream with an empty alpha stream, so its texels are opaque even
    // though the picture's bottom half has alpha 0.
    m_Folder.Add("Textures/opaque.jpt", WriteJPT(Jpeg(JptRedOverBlue()), {}));
  }
  void TearDown() override { g_pTextureManager = nullptr; }

  CVfsFolder m_Folder;
  CTextureManager m_Manager{""};
  CJpegDecoder m_Decoder;
};

}  // namespace

TEST_F(JptTexture, ATextureFromTheWritersFileLoosePackedAndOpaque) {
  m_Folder.Mount(false);
  {
    CJptTexture texture("Textures\\pair.jpt", &m_Decoder);
    // A texture is not resident after construction; GetTexture decodes it and registers the record
    // under the file's name.
    EXPECT_FALSE(texture.IsResident());
    TextureRecord* record = texture.GetTexture();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetWidth(), 16);
    EXPECT_EQ(record->GetHeight(), 32);
    EXPECT_EQ(m_Manager.Find("Textures\\pair.jpt"), record);
    m_Manager.Release(record);
    const uint8_t* texels = KeptTexels(record);
    EXPECT_TRUE(Near(TexelAt(texels, 16, 5, 0), {255, 0, 0, 0}));  // the bottom: transparent blue
    EXPECT_TRUE(Near(TexelAt(texels, 16, 5, 31), {0, 0, 255, 255}));
    EXPECT_EQ(m_Decoder.GetOutput(), nullptr);  // left reset
  }
  // The same textures then come from the packed archive. opaque.jpt has no alpha stream, so its
  // bottom row's alpha is 255.
  m_Folder.Pack();
  m_Folder.Mount(true);
  CJptTexture opaque("Textures\\opaque.jpt", &m_Decoder);
  EXPECT_TRUE(Near(TexelAt(KeptTexels(opaque.GetTexture()), 16, 5, 0), {255, 0, 0, 255}));
}

TEST_F(JptTexture, LoadingTwiceDecodesOnce) {
  m_Folder.Mount(false);
  CJptTexture texture("Textures\\pair.jpt", &m_Decoder);
  texture.Load();
  texture.Load();
  // Neither the second Load nor the GetTexture call after it adds a reference: the count stays at
  // 1.
  EXPECT_EQ(texture.GetTexture()->m_nRefCount, 1u);
}

TEST_F(JptTexture, AReleasedTextureIsRebuiltFromMemoryAfterItsFileLeft) {
  m_Folder.Mount(false);
  CJptTexture texture("Textures\\pair.jpt", &m_Decoder);
  texture.Load();
  std::filesystem::remove(m_Folder.GetTemp().GetPath() + "/Content/Textures/pair.jpt");
  texture.ReleaseTexture();
  EXPECT_FALSE(texture.IsResident());
  EXPECT_EQ(m_Manager.Find("Textures\\pair.jpt"), nullptr);
  texture.Load();
  ASSERT_TRUE(texture.IsResident());
  EXPECT_TRUE(Near(TexelAt(KeptTexels(texture.GetTexture()), 16, 5, 31), {0, 0, 255, 255}));
}

TEST_F(JptTexture, AnAlphaMaskMarksExactlyTheTexelsReachingTheThresholdBottomRowFirst) {
  m_Folder.Mount(false);
  CJptTexture texture("Textures\\corner.jpt", &m_Decoder);
  // Channel 3 is alpha. kBits packs one bit per texel, set where the channel is at least 128, so
  // 16 x 16 texels need 32 bytes.
  texture.SetMaskChannel(3, CTextureMask::kBits, 128);
  const uint8_t* texels = KeptTexels(texture.GetTexture());
  const CTextureMask* mask = texture.GetMask();
  ASSERT_NE(mask, nullptr);
  ASSERT_EQ(mask->GetDataSize(), 32u);
  for (int i = 0; i < 16 * 16; ++i) {
    // Bit i lies in byte i / 8, most significant bit first. For example, i = 130 is memory row 8,
    // column 2, inside the picture's top-left corner, so it is marked; i = 136 is column 8 and is
    // not.
    const bool marked = mask->GetData()[i / 8] & (0x80 >> (i % 8));
    const bool pictureCorner = i % 16 < 8 && i / 16 >= 8;  // memory rows 8..15 are the picture's top
    ASSERT_EQ(marked, pictureCorner) << i;
    ASSERT_EQ(marked, texels[i * 4 + 3] >= 128) << i;
  }
  // Built once: a texture made resident again keeps its mask.
  texture.ReleaseTexture();
  texture.Load();
  EXPECT_EQ(texture.GetMask(), mask);
}

TEST_F(JptTexture, MasksFromRawFilesAndFromOtherChannels) {
  m_Folder.Mount(false);
  CJptTexture fromFile("Textures\\corner.jpt", &m_Decoder);
  // kBytes gives one byte per texel. Here it comes from the raw file's values for corner.jpt, and
  // from channel 2 (red in this byte order) for pair.jpt.
  fromFile.SetMaskFile("Textures\\corner.raw", CTextureMask::kBytes, 1);
  fromFile.Load();
  CJptTexture fromRed("Textures\\pair.jpt", &m_Decoder);
  fromRed.SetMaskChannel(2, CTextureMask::kBytes, 1);
  fromRed.Load();
  const uint8_t* fileMask = fromFile.GetMask()->GetData();
  EXPECT_EQ(fileMask[0], 0);          // bottom left
  EXPECT_EQ(fileMask[15 * 16], 255);  // top left
  EXPECT_EQ(fileMask[15 * 16 + 8], 0);
  const uint8_t* redMask = fromRed.GetMask()->GetData();
  EXPECT_LE(redMask[0], 1);  // blue at the bottom
  // Row 31 is the picture's top row, which is opaque red; the bounds allow one unit either side of
  // 0 and 255.
  EXPECT_GE(redMask[31 * 16], 254);
}

// Death tests of their own suite, which runs alone: forked before any test has left a thread
// running, they need no fresh program each.
using JptTextureDeathTest = JptTexture;

TEST_F(JptTextureDeathTest, AMissingFileOrStreamsOutsideTheFileAreFatal) {
  const std::vector<uint8_t> good = WriteJPT(JptRedOverBlue(), kExactQuality);
  // Header fields are patched in place as four little-endian bytes. Offset 12 holds the colour
  // stream's length (the stream starts at byte 24), and offset 16 holds the alpha stream's
  // position. Setting that position to the file's size puts the stream past the end, and
  // 0xFFFFFFF0 makes position plus length pass 2^32.
  const uint32_t size = uint32_t(good.size());
  const struct {
    const char* name;
    std::vector<uint8_t> file;
    const char* message;
  } kCases[] = {
      {"short", std::vector<uint8_t>(good.begin(), good.begin() + 20), "short\\.jpt: JPT header doesn't fit the file"},
      {"colour", Patched(good, 12, {0xFF, 0xFF, 0, 0}),
       "colour\\.jpt: JPT colour stream of 65535 bytes at 24 doesn't fit"},
      {"alpha", Patched(good, 16, {uint8_t(size), uint8_t(size >> 8), 0, 0}), "alpha\\.jpt: JPT alpha stream"},
      {"wrapping", Patched(good, 16, {0xF0, 0xFF, 0xFF, 0xFF}),
       "wrapping\\.jpt: JPT alpha stream of [0-9]+ bytes at 4294967280"},
  };
  for (const auto& c : kCases) m_Folder.Add(std::string("Textures/") + c.name + ".jpt", c.file);
  m_Folder.Mount(false);
  for (const auto& c : kCases) {
    const std::string path = std::string("Textures\\") + c.name + ".jpt";
    EXPECT_EXIT(CJptTexture(path.c_str(), &m_Decoder), testing::ExitedWithCode(1),
                std::string("ksJptTexture\\.cpp\\([0-9]+\\): Textures\\\\") + c.message)
        << c.name;
  }
  EXPECT_EXIT(CJptTexture("Textures\\none.jpt", &m_Decoder), testing::ExitedWithCode(1),
              "ksJptTexture\\.cpp\\([0-9]+\\): No such file: Textures\\\\none\\.jpt");
}

// Every case gets through the constructor and fails only in Load, inside the decoder. The huge
// case is 8193 x 8, far under the texel budget, so its refusal comes from the decoder's own
// checks.
TEST_F(JptTextureDeathTest, StreamsTheDecoderRefusesOrCannotReadAreFatalNamingTheFile) {
  const SRgbaImage picture = JptRedOverBlue();
  const std::vector<uint8_t> colour = Jpeg(picture);
  SJpegOptions grey, cmyk, progressive, arithmetic;
  grey.eColours = SJpegOptions::kGrey;
  cmyk.eColours = SJpegOptions::kCmyk;
  progressive.bProgressive = true;
  arithmetic.bArithmetic = true;
  // A marker in the middle of the entropy-coded data, where none may stand.
  std::vector<uint8_t> damaged = Patched(colour, EntropyData(colour) + 4, {0xFF, 0xD3});
  const struct {
    const char* name;
    std::vector<uint8_t> colour;
    std::vector<uint8_t> alpha;
  } kCases[] = {
      {"grey", Jpeg(picture, grey), {}},
      {"cmyk", Jpeg(picture, cmyk), {}},
      {"progressive", Jpeg(picture, progressive), {}},
      {"arithmetic", Jpeg(picture, arithmetic), {}},
      {"truncated", std::vector<uint8_t>(colour.begin(), colour.begin() + ptrdiff_t(colour.size() / 2)), {}},
      {"damaged", damaged, {}},
      {"empty", {}, {}},
      {"alphasize", colour, WriteAlphaJPEG(FlatPicture(16, 16, kJptRed))},
      {"greyalpha", colour, Jpeg(picture, grey)},
      {"huge", Jpeg(FlatPicture(8193, 8, kJptRed)), {}},
  };
  // The colour-and-alpha overload wraps raw streams; an empty alpha vector gives a file without an
  // alpha stream.
  for (const auto& c : kCases) m_Folder.Add(std::string("Textures/") + c.name + ".jpt", WriteJPT(c.colour, c.alpha));
  m_Folder.Mount(false);
  for (const auto& c : kCases) {
    const std::string path = std::string("Textures\\") + c.name + ".jpt";
    CJptTexture texture(path.c_str(), &m_Decoder);
    EXPECT_EXIT(
        texture.Load(), testing::ExitedWithCode(1),
        std::string("ksJpegDecoder\\.cpp\\([0-9]+\\): Error while decompressing Textures\\\\") + c.name + "\\.jpt: ")
        << c.name;
  }
}
