/*
 * Parses a ".fnt" font file in one pass through a bounds-checked cursor. It reads the tag, the
 * version, a line height from 1.02, the glyph count (stored from 2.00, otherwise 224), the
 * version's glyph records, the page size and the packed coverage. The count and the page size are
 * checked against the bytes left before anything is reserved or copied.
 */
#include "Fulcra/Render/FontFile.h"

#include <bit>

#include "Fulcra/Core/ContentBudget.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/ByteOrder.h"

namespace {

// Reads the file front to back; a field past the end is fatal.
class CFontFileCursor {
 public:
  CFontFileCursor(const uint8_t* data, size_t size, const char* path) : m_pData(data), m_nSize(size), m_szPath(path) {}

  // Take never lets the offset pass the size, so this subtraction can't wrap.
  size_t Remaining() const { return m_nSize - m_nOffset; }
  const uint8_t* Take(size_t count) {
    if (count > Remaining()) FATAL("%s: font file ends early", m_szPath);
    const uint8_t* field = m_pData + m_nOffset;
    m_nOffset += count;
    return field;
  }
  uint8_t U8() { return *Take(1); }
  int8_t S8() { return static_cast<int8_t>(U8()); }
  uint16_t U16() { return ReadU16LE(Take(2)); }
  int16_t S16() { return static_cast<int16_t>(U16()); }
  uint32_t U32() { return ReadU32LE(Take(4)); }
  // Reinterprets the 32 stored bits as a float, with no numeric conversion.
  float F32() { return std::bit_cast<float>(U32()); }

 private:
  const uint8_t* m_pData;
  size_t m_nSize;
  size_t m_nOffset = 0;
  const char* m_szPath;
};

// Gives the bytes per glyph record for a version: 32 for float records, 18 with codes, 14 for wide
// records and 9 before those. It is used only to bound the glyph count.
size_t GlyphRecordSize(uint16_t version) {
  if (version >= SFontFile::kVersionFloats) return 4 + 7 * 4;
  if (version >= SFontFile::kVersionCodes) return 4 + 7 * 2;
  if (version >= SFontFile::kVersionWideRecords) return 7 * 2;
  return 2 * 2 + 5;
}

SFontFileGlyph ReadGlyph(CFontFileCursor& in, uint16_t version, uint32_t index) {
  SFontFileGlyph glyph;
  if (version >= SFontFile::kVersionFloats) {
    glyph.nCode = in.U32();
    glyph.fX = in.F32();
    glyph.fY = in.F32();
    glyph.fWidth = in.F32();
    glyph.fHeight = in.F32();
    glyph.fOffsetX = in.F32();
    glyph.fOffsetY = in.F32();
    glyph.fAdvance = in.F32();
    return glyph;
  }
  // Before codes are stored, record i stands for byte 32 + i, so record 0 is code 32 and record
  // 223 is 255.
  glyph.nCode = version >= SFontFile::kVersionCodes ? in.U32() : 32 + index;
  glyph.fX = in.U16();
  glyph.fY = in.U16();
  if (version >= SFontFile::kVersionWideRecords) {
    glyph.fWidth = in.U16();
    glyph.fHeight = in.U16();
    glyph.fOffsetX = in.S16();
    glyph.fOffsetY = in.S16();
    glyph.fAdvance = in.U16();
  } else {
    glyph.fWidth = in.U8();
    glyph.fHeight = in.U8();
    glyph.fOffsetX = in.S8();
    glyph.fOffsetY = in.S8();
    glyph.fAdvance = in.U8();
  }
  return glyph;
}

}  // namespace

SFontFile ReadFontFile(const uint8_t* data, size_t size, const char* path) {
  CFontFileCursor in(data, size, path);
  SFontFile font;
  font.nTag = in.U32();
  font.nVersion = in.U16();
  if (font.HasLineHeight()) font.nLineHeight = in.U16();
  const uint32_t count = font.HasCodes() ? in.U32() : SFontFile::kOldGlyphCount;
  // A count the remaining bytes can't hold is rejected before reserve. For example, 10 float
  // records need 320 bytes left.
  if (count == 0 || count > in.Remaining() / GlyphRecordSize(font.nVersion))
    FATAL("%s: bad glyph count %u", path, count);
  font.glyphs.reserve(count);
  for (uint32_t i = 0; i < count; ++i) font.glyphs.push_back(ReadGlyph(in, font.nVersion, i));
  font.nPageWidth = in.U16();
  font.nPageHeight = in.U16();
  CheckPictureBudget(path, font.nPageWidth, font.nPageHeight);
  // Two pixels share a byte and the size rounds down, so a 3 x 3 page takes 4 bytes and its ninth
  // pixel gets none.
  const size_t coverageSize = size_t(font.nPageWidth) * font.nPageHeight / 2;
  if (font.nPageWidth == 0 || font.nPageHeight == 0 || coverageSize > in.Remaining()) {
    FATAL("%s: bad font page size %dx%d", path, font.nPageWidth, font.nPageHeight);
  }
  const uint8_t* coverage = in.Take(coverageSize);
  font.coverage.assign(coverage, coverage + coverageSize);
  return font;
}
