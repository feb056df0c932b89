/*
 * Builds small picture and font files whose headers claim sizes other than the data holds, for
 * tests of how readers treat such claims. Each function writes a tiny real image with the content
 * builder's writers, then overwrites the header's size fields with Patched at that format's
 * offset. The font page instead sets the claimed size directly and gives a chosen amount of
 * coverage.
 */
#include "Support/ClaimedPictures.h"

#include <gtest/gtest.h>

#include "Fulcra/Render/FontFile.h"
#include "Support/PatchedBytes.h"
#include "Tools/ContentBuilder/Writers/BmpWriter.h"
#include "Tools/ContentBuilder/Writers/DctzWriter.h"
#include "Tools/ContentBuilder/Writers/FontWriter.h"
#include "Tools/ContentBuilder/Writers/JpegWriter.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"

namespace {

// Width, then height, each as four little-endian bytes: a width of 300 gives 2C 01 00 00.
std::vector<uint8_t> LittleEndianSides(uint32_t width, uint32_t height) {
  return {uint8_t(width),  uint8_t(width >> 8),  uint8_t(width >> 16),  uint8_t(width >> 24),
          uint8_t(height), uint8_t(height >> 8), uint8_t(height >> 16), uint8_t(height >> 24)};
}

}  // namespace

std::vector<uint8_t> DctzClaiming(uint16_t width, uint16_t height) {
  // A 16x16 image whose 16-bit width and height are replaced, low byte first, from offset 6.
  return Patched(WriteDCTZ(SRgbaImage(16, 16)), 6,
                 {uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8)});
}

std::vector<uint8_t> MptClaiming(uint32_t width, uint32_t height) {
  return Patched(WriteMPT(SRgbaImage(2, 2), 0x0100), 16, LittleEndianSides(width, height));
}

std::vector<uint8_t> Bmp8Claiming(uint32_t width, uint32_t height) {
  // A 4x2 8-bit picture with eight zero pixel bytes and a one-entry palette.
  return Patched(WriteBMP8(4, 2, std::vector<uint8_t>(8), {0xFF808080}), 18, LittleEndianSides(width, height));
}

std::vector<uint8_t> Bmp32Claiming(uint32_t width, uint32_t height) {
  return Patched(WriteBMP(SRgbaImage(4, 2)), 18, LittleEndianSides(width, height));
}

// The frame header follows its marker: length, precision, then height and width, big-endian.
std::vector<uint8_t> JpegClaiming(uint16_t width, uint16_t height) {
  const std::vector<uint8_t> jpeg = WriteJPEG(SRgbaImage(16, 16));
  // The bound i + 1 < size keeps the two-byte marker test inside the data.
  for (size_t i = 0; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      // With the marker at i, height goes in i + 5 and i + 6 and width in i + 7 and i + 8, high
      // byte first: a width of 300 gives 01 2C.
      return Patched(jpeg, i + 5, {uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8), uint8_t(width)});
    }
  }
  // The unpatched image is returned, so a caller still gets a readable file.
  ADD_FAILURE() << "the writer's JPEG has no frame header";
  return jpeg;
}

std::vector<uint8_t> FontPageClaiming(uint16_t width, uint16_t height, size_t coveredTexels) {
  SFontFile font;
  font.glyphs = {{'A', 0, 0, 8, 8, 0, 0, 8}};
  font.nPageWidth = width;
  font.nPageHeight = height;
  // coveredTexels / 2 bytes of 0xFF: 100 texels give 50 bytes, and an odd count rounds down.
  font.coverage.assign(coveredTexels / 2, 0xFF);
  return WriteFNT(font);
}
