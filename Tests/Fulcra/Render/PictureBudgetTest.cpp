// The engine's picture readers (texture files and font pages) check the sides a file claims
// against the picture budget before they make room for its texels: a small file that claims a
// huge picture is refused, naming the file and both figures, and a picture at the budget
// (4096 x 4096) is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fulcra/Core/ContentBudget.h"
#include "Fulcra/Render/FontFile.h"
#include "Fulcra/Render/TextureFiles.h"
#include "Support/PatchedBytes.h"
#include "Tests/Fulcra/Render/FontTestFonts.h"
#include "Tools/ContentBuilder/Writers/BmpWriter.h"
#include "Tools/ContentBuilder/Writers/DctzWriter.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"

namespace {

struct SSides {
  uint32_t width;
  uint32_t height;
};

SSides ReadDctz(const std::vector<uint8_t>& file, const char* path) {
  const STextureImage image = DecodeDCTZ(file.data(), file.size(), path);
  return {uint32_t(image.nWidth), uint32_t(image.nHeight)};
}

SSides ReadMpt(const std::vector<uint8_t>& file, const char* path) {
  const std::optional<STextureImage> image = DecodeMPT(file.data(), file.size(), path);
  return image ? SSides{uint32_t(image->nWidth), uint32_t(image->nHeight)} : SSides{0, 0};
}

SSides ReadBmp(const std::vector<uint8_t>& file, const char* path) {
  const std::optional<STextureImage> image = DecodeBMP(file.data(), file.size(), path);
  return image ? SSides{uint32_t(image->nWidth), uint32_t(image->nHeight)} : SSides{0, 0};
}

SSides ReadFontPage(const std::vector<uint8_t>& file, const char* path) {
  const SFontFile font = ReadFontFile(file.data(), file.size(), path);
  return {font.nPageWidth, font.nPageHeight};
}

using Reader = SSides (*)(const std::vector<uint8_t>& file, const char* path);

std::vector<uint8_t> Le16(uint32_t width, uint32_t height) {
  return {uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8)};
}

std::vector<uint8_t> Le32(uint32_t width, uint32_t height) {
  return {uint8_t(width),  uint8_t(width >> 8),  uint8_t(width >> 16),  uint8_t(width >> 24),
          uint8_t(height), uint8_t(height >> 8), uint8_t(height >> 16), uint8_t(height >> 24)};
}

// A DCTZ holds its sides at 6, an MPT of version 1.00 with one entry at 16, a BMP at 18.
std::vector<uint8_t> Dctz(uint32_t width, uint32_t height) {
  return Patched(WriteDCTZ(SRgbaImage(16, 16)), 6, Le16(width, height));
}

std::vector<uint8_t> Mpt(uint32_t width, uint32_t height) {
  return Patched(WriteMPT(SRgbaImage(2, 2), 0x0100), 16, Le32(width, height));
}

std::vector<uint8_t> Bmp8(uint32_t width, uint32_t height) {
  return Patched(WriteBMP8(4, 2, std::vector<uint8_t>(8), {0xFF00FF00}), 18, Le32(width, height));
}

std::vector<uint8_t> Bmp32(uint32_t width, uint32_t height) {
  return Patched(WriteBMP(SRgbaImage(4, 2)), 18, Le32(width, height));
}

// A font whose page claims those sides, with coverage for that many texels.
std::vector<uint8_t> FontPage(uint16_t width, uint16_t height, size_t coveredTexels = 64) {
  SFontFile file = MadeFont({{'A', 0, 0, 8, 8, 0, 0, 8}});
  file.nPageWidth = width;
  file.nPageHeight = height;
  file.coverage.assign(coveredTexels / 2, 0xFF);
  return WriteFNT(file);
}

// The text as a regular expression: its dots stand for themselves.
std::string Literally(const std::string& text) {
  std::string pattern;
  for (char c : text) pattern += c == '.' ? std::string("\\.") : std::string(1, c);
  return pattern;
}

}  // namespace

TEST(PictureBudgetDeathTest, ASmallFileClaimingAHugePictureIsRefusedByName) {
  const struct {
    const char* name;
    Reader read;
    const char* path;
    std::vector<uint8_t> file;
    const char* claim;
  } kCases[] = {
      {"DCTZ", ReadDctz, "Logos/Splash.dctz", Dctz(16384, 16384), "16384 x 16384"},
      {"DCTZ a row of blocks past", ReadDctz, "Textures/t.DCTZ", Dctz(4096, 4112), "4096 x 4112"},
      {"DCTZ widest", ReadDctz, "Textures/t.DCTZ", Dctz(65520, 65520), "65520 x 65520"},
      {"MPT", ReadMpt, "Textures/SystemCursor.MPT", Mpt(16384, 16384), "16384 x 16384"},
      {"MPT a texel past", ReadMpt, "Textures/a.MPT", Mpt(16777217, 1), "16777217 x 1"},
      {"BMP 8-bit", ReadBmp, "Textures/b.bmp", Bmp8(16384, 16384), "16384 x 16384"},
      {"BMP 32-bit a column past", ReadBmp, "Textures/b.bmp", Bmp32(4097, 4096), "4097 x 4096"},
      {"font page", ReadFontPage, "Fonts/System.fnt", FontPage(16384, 16384), "16384 x 16384"},
      {"font page widest", ReadFontPage, "Fonts/System.fnt", FontPage(65535, 65535), "65535 x 65535"},
  };
  for (const auto& c : kCases) {
    EXPECT_EXIT(c.read(c.file, c.path), testing::ExitedWithCode(1),
                "ContentBudget\\.cpp\\([0-9]+\\): " + Literally(c.path) + ": " + c.claim +
                    " texels, more than the 16777216 texels pictures may have")
        << c.name;
  }
}

TEST(PictureBudget, APictureAtTheBudgetIsRead) {
  ASSERT_EQ(GetContentBudget(EContentMeasure::PictureTexels).m_nCount, 4096u * 4096u);
  const struct {
    const char* name;
    Reader read;
    std::vector<uint8_t> file;
  } kCases[] = {
      {"DCTZ", ReadDctz, WriteDCTZ(SRgbaImage(4096, 4096))},
      {"MPT", ReadMpt, WriteMPT(SRgbaImage(4096, 4096))},
      {"BMP 8-bit", ReadBmp, WriteBMP8(4096, 4096, std::vector<uint8_t>(4096 * 4096), {0xFF00FF00})},
      {"font page", ReadFontPage, FontPage(4096, 4096, 4096 * 4096)},
  };
  for (const auto& c : kCases) {
    const SSides sides = c.read(c.file, "Textures/Large");
    EXPECT_EQ(sides.width, 4096u) << c.name;
    EXPECT_EQ(sides.height, 4096u) << c.name;
  }
}
