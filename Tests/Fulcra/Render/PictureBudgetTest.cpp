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
#include "Support/ClaimedPictures.h"
#include "Tools/ContentBuilder/Writers/BmpWriter.h"
#include "Tools/ContentBuilder/Writers/DctzWriter.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"

namespace {

struct SSides {
  uint32_t width;
  uint32_t height;
};

// DecodeDCTZ returns the image directly. The MPT and BMP readers return an optional, and a failed
// read there gives 0 x 0, which fails the at-budget test.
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
  // A font file yields the sides of its page rather than those of any glyph.
  const SFontFile font = ReadFontFile(file.data(), file.size(), path);
  return {font.nPageWidth, font.nPageHeight};
}

using Reader = SSides (*)(const std::vector<uint8_t>& file, const char* path);

// The text as a regular expression: its dots stand for themselves.
std::string Literally(const std::string& text) {
  std::string pattern;
  // Only dots are escaped, so the paths used here must contain no other regular-expression
  // metacharacters.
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
      {"DCTZ", ReadDctz, "Logos/Splash.dctz", DctzClaiming(16384, 16384), "16384 x 16384"},
      {"DCTZ a row of blocks past", ReadDctz, "Textures/t.DCTZ", DctzClaiming(4096, 4112), "4096 x 4112"},
      {"DCTZ widest", ReadDctz, "Textures/t.DCTZ", DctzClaiming(65520, 65520), "65520 x 65520"},
      {"MPT", ReadMpt, "Textures/SystemCursor.MPT", MptClaiming(16384, 16384), "16384 x 16384"},
      {"MPT a texel past", ReadMpt, "Textures/a.MPT", MptClaiming(16777217, 1), "16777217 x 1"},
      {"BMP 8-bit", ReadBmp, "Textures/b.bmp", Bmp8Claiming(16384, 16384), "16384 x 16384"},
      {"BMP 32-bit a column past", ReadBmp, "Textures/b.bmp", Bmp32Claiming(4097, 4096), "4097 x 4096"},
      {"font page", ReadFontPage, "Fonts/System.fnt", FontPageClaiming(16384, 16384), "16384 x 16384"},
      {"font page widest", ReadFontPage, "Fonts/System.fnt", FontPageClaiming(65535, 65535), "65535 x 65535"},
  };
  for (const auto& c : kCases) {
    // The reader ends the process from ContentBudget.cpp with the path, the claimed sides and the
    // budget, all matched as a regular expression.
    EXPECT_EXIT(c.read(c.file, c.path), testing::ExitedWithCode(1),
                "ContentBudget\\.cpp\\([0-9]+\\): " + Literally(c.path) + ": " + c.claim +
                    " texels, more than the 16777216 texels pictures may have")
        << c.name;
  }
}

TEST(PictureBudgetDeathTest, APictureWiderOrTallerThanTheDeviceTakesIsRefusedByName) {
  const struct {
    const char* name;
    Reader read;
    std::vector<uint8_t> file;
    const char* claim;
  } kCases[] = {
      {"DCTZ wide", ReadDctz, DctzClaiming(32768, 512), "32768 x 512"},
      {"MPT tall", ReadMpt, MptClaiming(1, 16385), "1 x 16385"},
      {"BMP wide", ReadBmp, Bmp8Claiming(16385, 2), "16385 x 2"},
      {"font page tall", ReadFontPage, FontPageClaiming(512, 32768), "512 x 32768"},
  };
  for (const auto& c : kCases) {
    // The limit is set inside the EXPECT_EXIT statement, which runs only in the death-test child,
    // so the parent process keeps its own limit.
    EXPECT_EXIT((SetLargestPictureSide(16384), c.read(c.file, "Logos/Wide")), testing::ExitedWithCode(1),
                std::string("ContentBudget\\.cpp\\([0-9]+\\): Logos/Wide: ") + c.claim +
                    " texels, wider or taller than the 16384 x 16384 texels the device takes")
        << c.name;
  }
}

TEST(PictureBudget, APictureAtTheBudgetIsRead) {
  // The at-budget cases below are only meaningful if the budget really is 4096 x 4096.
  ASSERT_EQ(GetContentBudget(EContentMeasure::PictureTexels).m_nCount, 4096u * 4096u);
  const struct {
    const char* name;
    Reader read;
    std::vector<uint8_t> file;
  } kCases[] = {
      {"DCTZ", ReadDctz, WriteDCTZ(SRgbaImage(4096, 4096))},
      {"MPT", ReadMpt, WriteMPT(SRgbaImage(4096, 4096))},
      {"BMP 8-bit", ReadBmp, WriteBMP8(4096, 4096, std::vector<uint8_t>(4096 * 4096), {0xFF00FF00})},
      {"font page", ReadFontPage, FontPageClaiming(4096, 4096, 4096 * 4096)},
  };
  for (const auto& c : kCases) {
    // Each reader must give back the full 4096 x 4096 sides rather than refusing the file.
    const SSides sides = c.read(c.file, "Textures/Large");
    EXPECT_EQ(sides.width, 4096u) << c.name;
    EXPECT_EQ(sides.height, 4096u) << c.name;
  }
}
