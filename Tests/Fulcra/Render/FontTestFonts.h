#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Fulcra/Render/CFont.h"
#include "Tools/ContentBuilder/Writers/FontWriter.h"

// DejaVu Sans at 24 pixels as ".fnt" 2.01 with the game's code points, rasterised once.
inline const SRasterizedFont& DejaVuFont() {
  static const SRasterizedFont font = RasterizeFont(SFontRasterOptions());
  return font;
}

inline std::unique_ptr<CFont> LoadFontFile(const SFontFile& file, const char* path = "Fonts/test.fnt") {
  const std::vector<uint8_t> bytes = WriteFNT(file);
  auto font = std::make_unique<CFont>();
  font->LoadFromMemory(bytes.data(), bytes.size(), path);
  return font;
}

// A font with the given glyphs on an 8 x 8 page.
inline SFontFile MadeFont(std::vector<SFontFileGlyph> glyphs, uint16_t version = SFontFile::kVersionFloats,
                          uint16_t lineHeight = 0) {
  SFontFile file;
  file.nVersion = version;
  file.nLineHeight = lineHeight;
  file.glyphs = std::move(glyphs);
  file.nPageWidth = 8;
  file.nPageHeight = 8;
  file.coverage.assign(32, 0xFF);
  return file;
}

// The 224 glyphs of a file before 2.00, all alike: 8 x 12 with advance 10.
inline std::vector<SFontFileGlyph> OldGlyphs() {
  std::vector<SFontFileGlyph> glyphs;
  for (uint32_t byte = 32; byte < 256; ++byte)
    glyphs.push_back({byte, float(byte % 16 * 8), float(byte / 16 * 12), 8, 12, 0, 0, 10});
  return glyphs;
}
