#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One glyph record of a ".fnt" file, whatever its version stores: the glyph's rectangle on
// the page (x, y, width, height), its offset from the pen and the pen's advance, all in
// quarter-texel units, and its code.
struct SFontFileGlyph {
  uint32_t nCode;  // files before 2.00 store none: 32 + the record's index
  float fX;
  float fY;
  float fWidth;
  float fHeight;
  float fOffsetX;
  float fOffsetY;
  float fAdvance;
};

// A ".fnt" file as stored. Versions keep the major number in the high byte and the minor
// number in the low one.
struct SFontFile {
  static constexpr uint16_t kVersionWideRecords = 0x0101;  // 16-bit sizes, offsets and advances
  static constexpr uint16_t kVersionLineHeight = 0x0102;   // a stored line height
  static constexpr uint16_t kVersionCodes = 0x0200;        // a glyph count and each glyph's code
  static constexpr uint16_t kVersionFloats = 0x0201;       // 32-bit float records
  static constexpr uint32_t kOldGlyphCount = 224;          // bytes 32..255 before 2.00

  uint32_t nTag = 0;
  uint16_t nVersion = kVersionFloats;
  uint16_t nLineHeight = 0;  // read from 1.02 on
  std::vector<SFontFileGlyph> glyphs;
  uint16_t nPageWidth = 0;
  uint16_t nPageHeight = 0;
  std::vector<uint8_t> coverage;  // page width x height / 2 bytes, two pixels a byte, low nibble first

  bool HasLineHeight() const { return nVersion >= kVersionLineHeight; }
  bool HasCodes() const { return nVersion >= kVersionCodes; }
};

// Reads a whole ".fnt" file; the path only names it in messages. Counts and sizes that don't
// fit the file, a font without glyphs and a page without pixels are fatal.
SFontFile ReadFontFile(const uint8_t* data, size_t size, const char* path);
