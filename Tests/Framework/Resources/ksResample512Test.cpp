/*
 * Checks CResample512, which scales a picture of any size to 512 x 512. Start takes the sides,
 * each source row is filled through Row and announced with RowDone, and Write copies the result
 * out, optionally bottom row first. Source column x lands on cell x * 511 / (width - 1), and rows
 * likewise. Cells reached by several texels average them, rounding halves up; cells reached by
 * none copy the cell to their left or the row above. The fixture tests then decode JPEG files from
 * a packed archive straight to 512 x 512 through CJpegDecoder.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "Framework/Resources/ksJpegDecoder.h"
#include "Framework/Resources/ksResample512.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Support/JpegPictures.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/JpegWriter.h"

namespace {

using STexel = std::array<uint8_t, 3>;  // B, G, R

const int kSize = CResample512::kSize;

// The resampled texels of a picture given texel by texel, top row first.
std::vector<uint8_t> Resample(int width, int height, const std::function<STexel(int x, int y)>& texel,
                              bool flip = false) {
  CResample512 resampler;
  // Start returns nullptr when it accepts the sides.
  EXPECT_EQ(resampler.Start(width, height), nullptr);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = resampler.Row(y);
    for (int x = 0; x < width; ++x) {
      const STexel t = texel(x, y);
      // Each source texel is written as blue, green and red, with an alpha of 255.
      row[x * 4] = t[0], row[x * 4 + 1] = t[1], row[x * 4 + 2] = t[2], row[x * 4 + 3] = 255;
    }
    resampler.RowDone(y);
  }
  std::vector<uint8_t> out(size_t(kSize) * kSize * 4);
  resampler.Write(out.data(), flip);
  return out;
}

std::array<int, 4> Cell(const std::vector<uint8_t>& texels, int x, int y) {
  const uint8_t* t = TexelAt(texels.data(), kSize, x, y);
  return {t[0], t[1], t[2], t[3]};
}

struct SCellCase {
  int x, y;
  std::array<int, 4> texel;  // B, G, R, A
};

void ExpectCells(const std::vector<uint8_t>& texels, std::initializer_list<SCellCase> cases) {
  for (const SCellCase& c : cases) EXPECT_EQ(Cell(texels, c.x, c.y), c.texel) << "cell " << c.x << "," << c.y;
}

}  // namespace

TEST(Resample512, ALargerPictureAveragesTheTexelsSharingACell) {
  // Blue 10 on even columns and 11 on odd ones, green = row, red = column (both mod 256).
  const std::vector<uint8_t> out = Resample(640, 480, [](int x, int y) {
    return STexel{uint8_t(10 + x % 2), uint8_t(y), uint8_t(x)};
  });
  // With 640 columns the mapping is x * 511 / 639, so columns 0 and 1 both reach cell 0, 638
  // reaches 510, and 639 alone reaches 511. With 480 rows it is y * 511 / 479, so row 478 reaches
  // 509 and row 479 reaches 511.
  ExpectCells(out, {
                       {0, 0, {11, 0, 1, 255}},  // columns 0 and 1 share the cell: 10 and 11 give 11, 0 and 1 give 1
                       {511, 0, {11, 0, 127, 255}},  // column 639 alone
                       {0, 511, {11, 223, 1, 255}},  // row 479 alone
                       {0, 1, {11, 1, 1, 255}},      // row 1
                       {0, 510, Cell(out, 0, 509)},  // no row lands on 510: it copies the row above
                   });
}

TEST(Resample512, ASmallerPictureFillsFromTheLeftAndFromTheRowAbove) {
  // tx = x * 511 / 255: columns land on every other cell; rows likewise.
  const std::vector<uint8_t> out = Resample(256, 256, [](int x, int y) { return STexel{uint8_t(x), uint8_t(y), 7}; });
  ExpectCells(out, {
                       {0, 0, {0, 0, 7, 255}},
                       {1, 0, {0, 0, 7, 255}},  // empty: from the left
                       {2, 0, {1, 0, 7, 255}},
                       {3, 0, {1, 0, 7, 255}},
                       {511, 0, {255, 0, 7, 255}},
                       {3, 1, {1, 0, 7, 255}},  // an empty row: the row above
                       {3, 2, {1, 1, 7, 255}},
                       {511, 511, {255, 255, 7, 255}},
                   });
}

TEST(Resample512, APictureOneTexelWideFillsEveryColumnFromTheFirst) {
  // A width of one sends its only column to every cell of the row. Rows map as y * 511 / 2, so row
  // 1 reaches 255 and row 2 reaches 511.
  const std::vector<uint8_t> out = Resample(1, 3, [](int, int y) { return STexel{uint8_t(y * 100), 0, 0}; });
  ExpectCells(
      out,
      {{0, 0, {0, 0, 0, 255}}, {511, 0, {0, 0, 0, 255}}, {300, 255, {100, 0, 0, 255}}, {511, 511, {200, 0, 0, 255}}});
  // With a single source row, every output row below row 0 copies the row above, so even row 511
  // matches row 0.
  const std::vector<uint8_t> high = Resample(3, 1, [](int x, int) { return STexel{uint8_t(x * 100), 0, 0}; });
  ExpectCells(high, {{255, 0, {100, 0, 0, 255}}, {511, 0, {200, 0, 0, 255}}, {511, 511, {200, 0, 0, 255}}});
}

TEST(Resample512, FlippedOutputStartsWithTheBottomRow) {
  const std::vector<uint8_t> out = Resample(
      2, 2,
      [](int, int y) {
        return STexel{uint8_t(y), 0, 0};
      },
      true);
  // With flip set, output row 0 holds the source's bottom row (blue 1) and row 511 holds its top.
  ExpectCells(out, {{0, 0, {1, 0, 0, 255}}, {0, 511, {0, 0, 0, 255}}});
}

namespace {

class DecodeTo512 : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pTextureManager = &m_Manager;
    // The picture is 640 x 480, red in the top 240 rows and blue below; the grey copy is written
    // for the refusal checked later.
    const SRgbaImage picture = SplitPicture(640, 480, 240, {255, 0, 0, 255}, {0, 0, 255, 255});
    SJpegOptions progressive;
    progressive.nQuality = kExactQuality;
    m_Folder.Add("Logos/plain.jpg", WriteJPEG(picture, {kExactQuality}));
    progressive.bProgressive = true;
    m_Folder.Add("Logos/progressive.jpg", WriteJPEG(picture, progressive));
    SJpegOptions grey;
    grey.eColours = SJpegOptions::kGrey;
    m_Folder.Add("Logos/grey.jpg", WriteJPEG(picture, grey));
    // The files are packed and the archive is mounted, so decoding reads archive entries rather
    // than loose files.
    m_Folder.Pack();
    m_Folder.Mount(true);
  }
  void TearDown() override { g_pTextureManager = nullptr; }

  CVfsFolder m_Folder;
  CTextureManager m_Manager{""};
  CJpegDecoder m_Decoder;
};

}  // namespace

TEST_F(DecodeTo512, AJpegFromTheArchiveBecomesA512Texture) {
  for (const char* file : {"Logos\\plain.jpg", "Logos\\progressive.jpg"}) {
    // DecodeFileTo512 reads the file set by SetColourFileName. Progressive input is accepted here,
    // unlike in the JPT stream decoding.
    m_Decoder.SetColourFileName(file);
    TextureRecord* texture = m_Decoder.DecodeFileTo512(file);
    ASSERT_NE(texture, nullptr) << file;
    EXPECT_EQ(texture->GetWidth(), 512);
    EXPECT_EQ(texture->GetHeight(), 512);
    const uint8_t* texels = m_Decoder.GetOutput();
    EXPECT_TRUE(Near(TexelAt(texels, 512, 100, 0), {255, 0, 0, 255})) << file;  // bottom row first: blue
    EXPECT_TRUE(Near(TexelAt(texels, 512, 511, 511), {0, 0, 255, 255})) << file;
    // Releasing the record and resetting the decoder before the next file means nothing from the
    // first file carries over.
    m_Manager.Release(texture);
    m_Decoder.Reset();
  }
}

// Each of three missing inputs gives nullptr without exiting: no colour file name, a null
// argument, and no global texture manager.
TEST_F(DecodeTo512, MissingInputsGiveNoTextureSilently) {
  EXPECT_EQ(m_Decoder.DecodeFileTo512("name"), nullptr);  // no file name
  m_Decoder.SetColourFileName("Logos\\plain.jpg");
  EXPECT_EQ(m_Decoder.DecodeFileTo512(nullptr), nullptr);
  g_pTextureManager = nullptr;
  EXPECT_EQ(m_Decoder.DecodeFileTo512("name"), nullptr);
  EXPECT_EQ(m_Decoder.GetOutput(), nullptr);
}

TEST_F(DecodeTo512, AMissingOrRefusedFileIsFatal) {
  m_Decoder.SetColourFileName("Logos\\none.jpg");
  EXPECT_EXIT(m_Decoder.DecodeFileTo512("name"), testing::ExitedWithCode(1),
              "ksJpegDecoder\\.cpp\\([0-9]+\\): File Logos\\\\none\\.jpg not found");
  m_Decoder.Reset();
  // Reset clears the missing file's name before the grey file is set. A one-component picture is
  // refused, since only three-component pictures are decoded.
  m_Decoder.SetColourFileName("Logos\\grey.jpg");
  EXPECT_EXIT(m_Decoder.DecodeFileTo512("name"), testing::ExitedWithCode(1),
              "ksJpegDecoder\\.cpp\\([0-9]+\\): Error while decompressing Logos\\\\grey\\.jpg: only pictures of three");
}
