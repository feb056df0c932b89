#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Fulcra/Render/FontFile.h"
#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// DejaVu Sans from Debian's fonts-dejavu-core.
extern const char* const kDejaVuSansPath;

// The code points of the game's languages: ASCII, Latin-1, Latin Extended-A, the Cyrillic
// letters of Russian and Ukrainian, and the punctuation and euro sign of Windows-1252.
std::vector<uint32_t> GameFontCodes();

struct SFontRasterOptions {
  std::string ttfPath = kDejaVuSansPath;
  int nPixelSize = 24;
  uint16_t nVersion = SFontFile::kVersionFloats;
  // For 2.00 and later; empty gives GameFontCodes(). Older versions always hold the bytes
  // 32..255 of Windows-1252.
  std::vector<uint32_t> codes;
};

// A font rasterised into a ".fnt" description and its page: white glyphs whose alpha is
// their coverage. Metrics are in quarter-texel units; glyphs of 2.00 and later are grouped
// by the low byte of their code.
struct SRasterizedFont {
  SFontFile file;
  SRgbaImage page;
};

// A font file without a glyph for a code it must hold (other than the control characters
// 0x7F..0x9F) is fatal.
SRasterizedFont RasterizeFont(const SFontRasterOptions& options);

// The width of the text in texels, the advances of the glyphs the font has.
float FontTextWidth(const SRasterizedFont& font, const char32_t* text);

// The text drawn into the middle of the picture (or moved from there, in texels) in a grey of
// the ink's level (white unless told), each glyph's coverage blending the texel towards it;
// codes the font lacks are skipped.
void DrawFontText(SRgbaImage& image, const SRasterizedFont& font, const char32_t* text, uint8_t ink = 255,
                  int right = 0, int down = 0);

// The ".fnt" file of any version; a version before 2.00 needs exactly 224 glyphs, and
// values that its narrow fields can't hold are fatal.
std::vector<uint8_t> WriteFNT(const SFontFile& font);
// The page as the font reads it: a 32-bit BMP with its rows bottom-up.
std::vector<uint8_t> WriteFontPageBMP(const SRgbaImage& page);
// The coverage nibbles of a page's alpha, two pixels a byte, low nibble first.
std::vector<uint8_t> PageCoverage(const SRgbaImage& page);

// Writes the font to path and its page to path + ".bmp"; false when either can't be written.
bool SaveFont(const std::string& path, const SRasterizedFont& font);
