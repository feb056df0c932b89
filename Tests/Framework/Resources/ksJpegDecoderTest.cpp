/*
 * Tests CJpegDecoder. It joins a colour JPEG and an optional greyscale alpha JPEG into B, G, R, A
 * texels. It also covers flipping rows so the bottom row comes first, keeping single channels as
 * separate planes, Reset, reading sources by name through the mounted file system, and making
 * textures from the output. Sources are given either as bytes in memory or as file names. The
 * fixture installs its texture manager as g_pTextureManager for the whole test, because
 * CreateTexture registers textures there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Framework/Resources/ksJpegDecoder.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Support/JpegPictures.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/JpegWriter.h"

namespace {

const SColour kRed = {255, 0, 0, 255}, kBlue = {0, 0, 255, 255}, kGrey = {90, 90, 90, 255};
// The same in the decoder's byte order, B, G, R, A.
const std::array<uint8_t, 4> kRedTexel = {0, 0, 255, 255}, kBlueTexel = {255, 0, 0, 255};

std::vector<uint8_t> EncodedJpeg(const SRgbaImage& image) {
  SJpegOptions options;
  // Uses the writer's kExactQuality setting, so flat areas decode to their exact colour or very
  // close to it.
  options.nQuality = kExactQuality;
  return WriteJPEG(image, options);
}

// Red in the top 16 rows, blue in the 16 below.
const std::vector<uint8_t>& RedOverBlue() {
  // Encoded once on first use and shared by every test.
  static const std::vector<uint8_t> kFile = EncodedJpeg(SplitPicture(16, 32, 16, kRed, kBlue));
  return kFile;
}

class JpegDecoder : public ::testing::Test {
 protected:
  void SetUp() override { g_pTextureManager = &m_Manager; }
  // Cleared so that the global does not outlive the fixture's manager.
  void TearDown() override { g_pTextureManager = nullptr; }

  void GiveColour(const std::vector<uint8_t>& file) { m_Decoder.SetColourSource(file.data(), file.size()); }
  void GiveAlpha(const std::vector<uint8_t>& file) { m_Decoder.SetAlphaSource(file.data(), file.size()); }

  CTextureManager m_Manager{""};
  CJpegDecoder m_Decoder;
};

}  // namespace

// The alpha picture's alpha 255 encodes white, which becomes full opacity, and alpha 0 encodes
// black, which becomes 0. With no alpha stream every texel is opaque.
TEST_F(JpegDecoder, TheAlphaStreamsGreyLevelBecomesTheOpacity) {
  const std::vector<uint8_t> colour = EncodedJpeg(FlatPicture(16, 16, kGrey));
  const struct {
    const char* what;
    std::vector<uint8_t> alpha;  // empty: no alpha stream
    uint8_t opacity;
  } kCases[] = {
      {"white", WriteAlphaJPEG(FlatPicture(16, 16, {0, 0, 0, 255}), kExactQuality), 255},
      {"black", WriteAlphaJPEG(FlatPicture(16, 16, {0, 0, 0, 0}), kExactQuality), 0},
      {"none", {}, 255},
  };
  for (const auto& c : kCases) {
    GiveColour(colour);
    if (!c.alpha.empty()) GiveAlpha(c.alpha);
    const uint8_t* texels = m_Decoder.Decode();
    ASSERT_NE(texels, nullptr) << c.what;
    EXPECT_EQ(m_Decoder.GetWidth(), 16);
    EXPECT_EQ(m_Decoder.GetHeight(), 16);
    int exact = 0;
    // Counts the texels whose alpha byte, at offset 3, is exactly the expected opacity.
    for (int i = 0; i < 16 * 16; ++i) exact += texels[i * 4 + 3] == c.opacity;
    EXPECT_EQ(exact, 16 * 16) << c.what;
    EXPECT_TRUE(Near(texels, {90, 90, 90, c.opacity})) << c.what;
    // Reset drops both sources, so the next case starts without the previous alpha stream.
    m_Decoder.Reset();
  }
}

// With flipping, output row 0 is the picture's bottom row, which is blue; without it, row 0 is the
// top row, which is red.
TEST_F(JpegDecoder, RowsComeBottomFirstUnlessFlippingIsCleared) {
  for (bool flip : {true, false}) {
    GiveColour(RedOverBlue());
    m_Decoder.SetFlipRows(flip);
    const uint8_t* texels = m_Decoder.Decode();
    EXPECT_TRUE(Near(TexelAt(texels, 16, 3, 0), flip ? kBlueTexel : kRedTexel)) << flip;
    EXPECT_TRUE(Near(TexelAt(texels, 16, 3, 31), flip ? kRedTexel : kBlueTexel)) << flip;
    m_Decoder.Reset();
  }
}

// A kept channel is a plane of width*height bytes, one per texel in the output's row order.
// Channel 2 is red in B, G, R, A order, and channels that are not kept give nullptr.
TEST_F(JpegDecoder, KeptPlanesHoldOneByteOfEveryTexelInTheOutputsOrder) {
  GiveColour(RedOverBlue());
  m_Decoder.KeepChannel(2);
  m_Decoder.KeepChannel(3);
  const uint8_t* texels = m_Decoder.Decode();
  EXPECT_EQ(m_Decoder.GetChannelPlane(0), nullptr);
  const uint8_t* red = m_Decoder.GetChannelPlane(2);
  const uint8_t* alpha = m_Decoder.GetChannelPlane(3);
  ASSERT_NE(red, nullptr);
  ASSERT_NE(alpha, nullptr);
  for (int i = 0; i < 16 * 32; ++i) {
    ASSERT_EQ(red[i], texels[i * 4 + 2]) << i;
    ASSERT_EQ(alpha[i], 255) << i;
  }
  // Byte 0 lies in the flipped bottom row, which is blue, and byte 16*31 starts the top row, which
  // is red.
  EXPECT_LE(red[0], 1);  // the bottom row is blue
  EXPECT_GE(red[16 * 31], 254);
}

// Reset clears output, planes, size and sources, and restores the defaults. After it, flipping is
// back on, so texel (0,0) is blue, and channel 0 is no longer kept.
TEST_F(JpegDecoder, ResetForgetsEverythingAndFlipsAgain) {
  GiveColour(RedOverBlue());
  m_Decoder.SetFlipRows(false);
  m_Decoder.KeepChannel(0);
  ASSERT_NE(m_Decoder.Decode(), nullptr);
  m_Decoder.Reset();
  EXPECT_EQ(m_Decoder.GetOutput(), nullptr);
  EXPECT_EQ(m_Decoder.GetChannelPlane(0), nullptr);
  EXPECT_EQ(m_Decoder.GetWidth(), 0);
  EXPECT_EQ(m_Decoder.GetHeight(), 0);
  EXPECT_EQ(m_Decoder.Decode(), nullptr);  // no source left
  EXPECT_EQ(m_Decoder.CreateTexture("none"), nullptr);
  GiveColour(RedOverBlue());
  EXPECT_TRUE(Near(TexelAt(m_Decoder.Decode(), 16, 0, 0), kBlueTexel));
  EXPECT_EQ(m_Decoder.GetChannelPlane(0), nullptr);  // no longer kept
}

// Names with backslashes are read through the file system, first from the plain folder and then
// from the folder packed as an archive. The black alpha picture makes every texel transparent, and
// a missing file is fatal, with the decoder's source file and line in front of the message.
TEST_F(JpegDecoder, FileNamesAreReadThroughTheFileSystem) {
  CVfsFolder folder;
  folder.Add("Pictures/colour.jpg", RedOverBlue());
  folder.Add("Pictures/alpha.jpg", WriteAlphaJPEG(FlatPicture(16, 32, {0, 0, 0, 0}), kExactQuality));
  for (bool archive : {false, true}) {
    if (archive) folder.Pack();
    folder.Mount(archive);
    m_Decoder.SetColourFileName("Pictures\\colour.jpg");
    m_Decoder.SetAlphaFileName("Pictures\\alpha.jpg");
    const uint8_t* texels = m_Decoder.Decode();
    ASSERT_NE(texels, nullptr) << archive;
    EXPECT_TRUE(Near(TexelAt(texels, 16, 0, 31), {0, 0, 255, 0})) << archive;
    m_Decoder.Reset();
  }
  m_Decoder.SetColourFileName("Pictures\\gone.jpg");
  EXPECT_EXIT(m_Decoder.Decode(), testing::ExitedWithCode(1),
              "ksJpegDecoder\\.cpp\\([0-9]+\\): No such file: Pictures\\\\gone\\.jpg");
}

TEST_F(JpegDecoder, TexturesAreMadeFromTheOutputUnderTheirName) {
  GiveColour(RedOverBlue());
  m_Decoder.Decode();
  // The texture is registered in the manager under the name given, so Find returns the same
  // record.
  TextureRecord* texture = m_Decoder.CreateTexture("Textures\\pair.jpt");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetWidth(), 16);
  EXPECT_EQ(texture->GetHeight(), 32);
  EXPECT_EQ(m_Manager.Find("Textures\\pair.jpt"), texture);
  m_Manager.Release(texture);
  m_Manager.Release(texture);
}

// The buffer holds 2 texels by 3 rows at 4 bytes each, so each row is 8 bytes. The first and last
// rows swap, and the middle row stays in place.
TEST_F(JpegDecoder, FlipRowsSwapsWholeRows) {
  std::vector<uint8_t> texels;
  for (int i = 0; i < 2 * 3 * 4; ++i) texels.push_back(uint8_t(i));
  CJpegDecoder::FlipRows(texels.data(), 2, 3);
  const std::vector<uint8_t> kFlipped = {16, 17, 18, 19, 20, 21, 22, 23, 8, 9, 10, 11,
                                         12, 13, 14, 15, 0,  1,  2,  3,  4, 5, 6,  7};
  EXPECT_EQ(texels, kFlipped);
}
