/*
 * Rasterises a TrueType font with FreeType into an alpha page and a glyph table, then writes them
 * as an FNT file in one of several versions, plus a BMP of the page. RasterizeFont picks the codes
 * by version, renders each through CFreeTypeFace, packs the bitmaps with LayOutPage and describes
 * every glyph in quarter texels. WriteFNT stores the table with the field widths its version
 * allows, followed by the page's 4-bit coverage. FontTextWidth and DrawFontText measure and draw
 * text from a rasterised font.
 */
#include "Tools/ContentBuilder/Writers/FontWriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/Windows1252.h"
#include "Tools/ContentBuilder/Writers/BmpWriter.h"
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"

const char* const kDejaVuSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

namespace {

// A glyph 10 texels wide is stored as 40.
const int kQuarter = 4;  // metrics are in quarter texels
const int kPadding = 1;  // clear texels around each glyph, so filtering never reaches a neighbour
// Page widths start here and double.
const int kMinPageSize = 64;

// One glyph's bitmap, before it has a place on the page.
struct SGlyphImage {
  uint32_t nCode = 0;
  int nWidth = 0;
  int nHeight = 0;
  int nLeft = 0;     // from the pen
  int nTop = 0;      // below the line's top
  int nAdvance = 0;  // quarter texels
  std::vector<uint8_t> coverage;
  // Set by PackRows. They stay 0 for empty glyphs, which get no place.
  int nPageX = 0;
  int nPageY = 0;
};

class CFreeTypeFace {
 public:
  // Any failure stops the build with FATAL. m_path is kept for Render's messages.
  CFreeTypeFace(const std::string& path, int pixelSize) {
    if (FT_Init_FreeType(&m_library) != 0) FATAL("FreeType doesn't start");
    if (FT_New_Face(m_library, path.c_str(), 0, &m_face) != 0) FATAL("%s: not a font FreeType reads", path.c_str());
    FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixelSize));
    m_path = path;
  }
  ~CFreeTypeFace() {
    // The face belongs to the library, so it is released first.
    FT_Done_Face(m_face);
    FT_Done_FreeType(m_library);
  }
  CFreeTypeFace(const CFreeTypeFace&) = delete;
  CFreeTypeFace& operator=(const CFreeTypeFace&) = delete;

  // FreeType's size metrics are 26.6 fixed point; shifting right by 6 keeps whole pixels.
  int Ascender() const { return static_cast<int>(m_face->size->metrics.ascender >> 6); }
  int LineHeight() const { return static_cast<int>(m_face->size->metrics.height >> 6); }

  // Control characters (among them the Windows-1252 bytes without a character) get an
  // empty glyph.
  SGlyphImage Render(uint32_t code) const {
    SGlyphImage image;
    image.nCode = code;
    // Index 0 means the font has no glyph for the code. DEL and the C1 controls 0x7F to 0x9F get
    // an empty image with zero advance; any other missing code stops the build.
    if (FT_Get_Char_Index(m_face, code) == 0) {
      if (code >= 0x7F && code <= 0x9F) return image;
      FATAL("%s has no glyph for U+%04X", m_path.c_str(), code);
    }
    if (FT_Load_Char(m_face, code, FT_LOAD_RENDER) != 0) FATAL("%s: U+%04X doesn't render", m_path.c_str(), code);
    const FT_GlyphSlot slot = m_face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    image.nWidth = static_cast<int>(bitmap.width);
    image.nHeight = static_cast<int>(bitmap.rows);
    image.nLeft = slot->bitmap_left;
    // bitmap_top counts up from the baseline, so this measures down from the line's top: an
    // ascender of 15 and a bitmap_top of 11 give 4.
    image.nTop = Ascender() - slot->bitmap_top;
    // advance.x is 26.6: 640 (10 pixels) becomes 640 * 4 / 64 = 40.
    image.nAdvance = static_cast<int>(std::lround(slot->advance.x * kQuarter / 64.0));
    image.coverage.resize(size_t(image.nWidth) * image.nHeight);
    for (int row = 0; row < image.nHeight; ++row) {
      // Rows are copied one at a time because the pitch can be wider than the bitmap.
      const uint8_t* source = bitmap.buffer + row * bitmap.pitch;
      std::copy(source, source + image.nWidth, image.coverage.begin() + row * image.nWidth);
    }
    return image;
  }

 private:
  FT_Library m_library = nullptr;
  FT_Face m_face = nullptr;
  std::string m_path;
};

// Places the glyphs in rows, tallest first; returns the height the rows take.
int PackRows(std::vector<SGlyphImage>& glyphs, int pageWidth) {
  // Glyphs are sorted tallest first; the stable sort keeps code order among equal heights. Each
  // cell is the glyph plus one clear texel on every side. On a 64-wide page, cells 22 wide fit two
  // to a row (44); a third would reach 66, so it starts a new row below the row's tallest cell.
  std::vector<size_t> order(glyphs.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return glyphs[a].nHeight > glyphs[b].nHeight; });
  int x = 0, y = 0, rowHeight = 0;
  for (size_t index : order) {
    SGlyphImage& glyph = glyphs[index];
    if (glyph.nWidth == 0 || glyph.nHeight == 0) continue;
    const int cellWidth = glyph.nWidth + 2 * kPadding;
    if (x + cellWidth > pageWidth) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    glyph.nPageX = x + kPadding;
    glyph.nPageY = y + kPadding;
    x += cellWidth;
    rowHeight = std::max(rowHeight, glyph.nHeight + 2 * kPadding);
  }
  // Zero when no glyph has a bitmap.
  return y + rowHeight;
}

// The narrowest power-of-two width that the rows don't make taller than wide; the height is
// what the rows take, rounded up to a multiple of 4.
SRgbaImage LayOutPage(std::vector<SGlyphImage>& glyphs) {
  int width = kMinPageSize;
  int height = PackRows(glyphs, width);
  // If the rows take 90 at width 64, the width doubles to 128; if they then take 50, that width
  // stays.
  while (height > width) {
    width *= 2;
    height = PackRows(glyphs, width);
  }
  // A height of 50 becomes 52. An empty page is still 4 texels high, and the width is a power of
  // two of at least 64.
  SRgbaImage page(width, (std::max(height, 1) + 3) / 4 * 4);
  // The colour channels are white; the coverage goes into alpha only.
  for (size_t i = 0; i < page.rgba.size(); i += 4) page.rgba[i] = page.rgba[i + 1] = page.rgba[i + 2] = 255;
  for (const SGlyphImage& glyph : glyphs) {
    for (int row = 0; row < glyph.nHeight; ++row) {
      for (int column = 0; column < glyph.nWidth; ++column) {
        page.At(glyph.nPageX + column, glyph.nPageY + row)[3] = glyph.coverage[size_t(row) * glyph.nWidth + column];
      }
    }
  }
  return page;
}

// Every field is in quarter texels; nAdvance is already stored that way. storedCode differs from
// the rendered code in the old byte-indexed versions.
SFontFileGlyph Describe(const SGlyphImage& image, uint32_t storedCode) {
  return {storedCode,
          float(image.nPageX * kQuarter),
          float(image.nPageY * kQuarter),
          float(image.nWidth * kQuarter),
          float(image.nHeight * kQuarter),
          float(image.nLeft * kQuarter),
          float(image.nTop * kQuarter),
          float(image.nAdvance)};
}

// Newer files hold their glyphs grouped by the low byte of the code.
std::vector<uint32_t> GroupByLowByte(std::vector<uint32_t> codes) {
  // U+0041 and U+0441 share the low byte 0x41, so they end up next to each other, in their earlier
  // order.
  std::stable_sort(codes.begin(), codes.end(), [](uint32_t a, uint32_t b) { return (a & 0xFF) < (b & 0xFF); });
  return codes;
}

long FieldValue(float value, long lo, long hi, uint16_t version) {
  // Rejects values outside [lo, hi], including NaN, since every comparison with NaN is false. A
  // width of 300 in an 8-bit field stops the build.
  if (!(value >= float(lo) && value <= float(hi)))
    FATAL("font writer: %g doesn't fit a field of version %04X", value, version);
  return std::lround(value);
}

void AppendGlyph(std::vector<uint8_t>& out, const SFontFileGlyph& glyph, uint16_t version) {
  // The newest versions store the code and then the seven floats as raw bit patterns.
  if (version >= SFontFile::kVersionFloats) {
    AppendU32(out, glyph.nCode);
    for (float value :
         {glyph.fX, glyph.fY, glyph.fWidth, glyph.fHeight, glyph.fOffsetX, glyph.fOffsetY, glyph.fAdvance}) {
      AppendU32(out, std::bit_cast<uint32_t>(value));
    }
    return;
  }
  if (version >= SFontFile::kVersionCodes) AppendU32(out, glyph.nCode);
  AppendU16(out, static_cast<uint32_t>(FieldValue(glyph.fX, 0, 0xFFFF, version)));
  AppendU16(out, static_cast<uint32_t>(FieldValue(glyph.fY, 0, 0xFFFF, version)));
  if (version >= SFontFile::kVersionWideRecords) {
    AppendU16(out, static_cast<uint32_t>(FieldValue(glyph.fWidth, 0, 0xFFFF, version)));
    AppendU16(out, static_cast<uint32_t>(FieldValue(glyph.fHeight, 0, 0xFFFF, version)));
    AppendU16(out, static_cast<uint32_t>(FieldValue(glyph.fOffsetX, -32768, 32767, version)));
    AppendU16(out, static_cast<uint32_t>(FieldValue(glyph.fOffsetY, -32768, 32767, version)));
    AppendU16(out, static_cast<uint32_t>(FieldValue(glyph.fAdvance, 0, 0xFFFF, version)));
    return;
  }
  // The oldest records hold X and Y as 16 bits, then five bytes. Offsets are signed, so -4 is
  // stored as 0xFC.
  const float fields[5][3] = {{glyph.fWidth, 0, 255},
                              {glyph.fHeight, 0, 255},
                              {glyph.fOffsetX, -128, 127},
                              {glyph.fOffsetY, -128, 127},
                              {glyph.fAdvance, 0, 255}};
  for (const auto& field : fields) {
    out.push_back(static_cast<uint8_t>(FieldValue(field[0], long(field[1]), long(field[2]), version)));
  }
}

}  // namespace

std::vector<uint32_t> GameFontCodes() {
  std::vector<uint32_t> codes;
  const auto addRange = [&codes](uint32_t first, uint32_t last) {
    for (uint32_t code = first; code <= last; ++code) codes.push_back(code);
  };
  // Printable ASCII, U+00A0 to U+017F, Cyrillic U+0400 to U+045F and U+0490 to U+0491.
  addRange(0x20, 0x7E);
  addRange(0xA0, 0x17F);
  addRange(0x400, 0x45F);
  addRange(0x490, 0x491);
  for (uint32_t byte = 0x80; byte <= 0x9F; ++byte) {
    const uint32_t code = Windows1252ToUnicode(static_cast<uint8_t>(byte));
    // Windows-1252 bytes whose character lies at or below U+017F are already covered, so only the
    // ones above it are added.
    if (code > 0x17F) codes.push_back(code);
  }
  return codes;
}

SRasterizedFont RasterizeFont(const SFontRasterOptions& options) {
  const bool hasCodes = options.nVersion >= SFontFile::kVersionCodes;
  std::vector<uint32_t> codes;
  std::vector<uint32_t> storedCodes;
  if (hasCodes) {
    codes = GroupByLowByte(options.codes.empty() ? GameFontCodes() : options.codes);
    storedCodes = codes;
  } else {
    // Old versions hold the bytes 32 to 255, 224 glyphs. Each is rendered from its Windows-1252
    // character but stored under the byte itself.
    for (uint32_t byte = 32; byte < 256; ++byte) {
      codes.push_back(Windows1252ToUnicode(static_cast<uint8_t>(byte)));
      storedCodes.push_back(byte);
    }
  }
  const CFreeTypeFace face(options.ttfPath, options.nPixelSize);
  std::vector<SGlyphImage> images;
  for (uint32_t code : codes) images.push_back(face.Render(code));

  SRasterizedFont font;
  font.page = LayOutPage(images);
  // Packs 'F' into the low byte and the space into the high byte.
  font.file.nTag = 'F' | 'N' << 8 | 'T' << 16 | ' ' << 24;
  font.file.nVersion = options.nVersion;
  // The line height is in quarter texels.
  font.file.nLineHeight = static_cast<uint16_t>(face.LineHeight() * kQuarter);
  for (size_t i = 0; i < images.size(); ++i) font.file.glyphs.push_back(Describe(images[i], storedCodes[i]));
  font.file.nPageWidth = static_cast<uint16_t>(font.page.nWidth);
  font.file.nPageHeight = static_cast<uint16_t>(font.page.nHeight);
  font.file.coverage = PageCoverage(font.page);
  return font;
}

std::vector<uint8_t> WriteFNT(const SFontFile& font) {
  // Without codes, the glyphs are matched by position, so the count must equal kOldGlyphCount.
  if (!font.HasCodes() && font.glyphs.size() != SFontFile::kOldGlyphCount) {
    FATAL("font writer: version %04X holds 224 glyphs, not %zu", font.nVersion, font.glyphs.size());
  }
  std::vector<uint8_t> out;
  AppendU32(out, font.nTag);
  AppendU16(out, font.nVersion);
  // The file is the tag, the version, an optional line height, an optional glyph count, the
  // records, then the page size and the coverage.
  if (font.HasLineHeight()) AppendU16(out, font.nLineHeight);
  if (font.HasCodes()) AppendU32(out, static_cast<uint32_t>(font.glyphs.size()));
  for (const SFontFileGlyph& glyph : font.glyphs) AppendGlyph(out, glyph, font.nVersion);
  AppendU16(out, font.nPageWidth);
  AppendU16(out, font.nPageHeight);
  AppendBytes(out, font.coverage.data(), font.coverage.size());
  return out;
}

std::vector<uint8_t> WriteFontPageBMP(const SRgbaImage& page) {
  SRgbaImage bottomUp(page.nWidth, page.nHeight);
  const size_t rowBytes = size_t(page.nWidth) * 4;
  for (int row = 0; row < page.nHeight; ++row) {
    // The rows are flipped so that the page's bottom row comes first, in a BMP's bottom-up order.
    std::copy_n(page.At(0, page.nHeight - 1 - row), rowBytes, bottomUp.At(0, row));
  }
  return WriteBMP(bottomUp, {32, false});
}

std::vector<uint8_t> PageCoverage(const SRgbaImage& page) {
  const size_t pixels = size_t(page.nWidth) * page.nHeight;
  // Two texels share a byte, the even one in the low nibble. Alpha 255 becomes 15 and 128 becomes
  // 8. Page widths are even powers of two, so no texel is left over.
  std::vector<uint8_t> coverage(pixels / 2, 0);
  for (size_t i = 0; i < coverage.size() * 2; ++i) {
    const uint8_t nibble = static_cast<uint8_t>((page.rgba[i * 4 + 3] * 15 + 127) / 255);
    coverage[i / 2] |= i % 2 ? nibble << 4 : nibble;
  }
  return coverage;
}

bool SaveFont(const std::string& path, const SRasterizedFont& font) {
  // If the FNT can't be saved, the BMP isn't written.
  return SaveBytes(path, WriteFNT(font.file)) && SaveBytes(path + ".bmp", WriteFontPageBMP(font.page));
}

namespace {

// A linear search that returns the first glyph with the code, or nullptr if none has it.
const SFontFileGlyph* GlyphOf(const SRasterizedFont& font, char32_t code) {
  for (const SFontFileGlyph& glyph : font.file.glyphs) {
    if (glyph.nCode == uint32_t(code)) return &glyph;
  }
  return nullptr;
}

}  // namespace

float FontTextWidth(const SRasterizedFont& font, const char32_t* text) {
  float width = 0;
  for (const char32_t* c = text; *c; ++c) {
    // Advances are converted back to texels (40 becomes 10). Codes without a glyph add nothing.
    if (const SFontFileGlyph* glyph = GlyphOf(font, *c)) width += glyph->fAdvance / kQuarter;
  }
  return width;
}

void DrawFontText(SRgbaImage& image, const SRasterizedFont& font, const char32_t* text, uint8_t ink, int right,
                  int down) {
  const float quarter = kQuarter;
  // The text is centred across the image and then shifted: a 30-texel text in a 64-wide image
  // starts at 17 plus right. The line is centred vertically in the same way and moved by down.
  float pen = (float(image.nWidth) - FontTextWidth(font, text)) / 2 + float(right);
  const float top = (float(image.nHeight) - float(font.file.nLineHeight) / quarter) / 2 + float(down);
  for (const char32_t* c = text; *c; ++c) {
    const SFontFileGlyph* glyph = GlyphOf(font, *c);
    if (!glyph) continue;
    for (int gy = 0; gy < int(glyph->fHeight / quarter); ++gy) {
      for (int gx = 0; gx < int(glyph->fWidth / quarter); ++gx) {
        const int x = int(pen + glyph->fOffsetX / quarter) + gx, y = int(top + glyph->fOffsetY / quarter) + gy;
        // Texels that fall outside the image are skipped.
        if (x < 0 || y < 0 || x >= image.nWidth || y >= image.nHeight) continue;
        const uint8_t coverage = font.page.At(int(glyph->fX / quarter) + gx, int(glyph->fY / quarter) + gy)[3];
        uint8_t* texel = image.At(x, y);
        // Each texel moves toward ink by the coverage: white (255) with ink 0 and coverage 128
        // becomes 127.
        for (int i = 0; i < 3; ++i) texel[i] = uint8_t(texel[i] + (ink - texel[i]) * coverage / 255);
      }
    }
    pen += glyph->fAdvance / quarter;
  }
}
