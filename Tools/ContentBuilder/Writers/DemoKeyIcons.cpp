/*
 * Builds one 32 x 32 BMP for each entry of Kestrom::kKeyIcons, written under "Icons/Textures/"
 * with the entry's file name. MouseButtonLit sorts the entries: the three mouse files get a
 * painted mouse, with no button, the left one or the right one lit, and every other entry gets a
 * key cap with a label drawn on it. The label is the file's kLabels text, or else the entry's code
 * as one character. LabelCodes first gathers the code points of every label, so the one 10-pixel
 * font rasterized from them holds each glyph that DrawLabel looks up.
 */
#include "Tools/ContentBuilder/Writers/DemoKeyIcons.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "Framework/Resources/ResourceTypes/ksKeyIcons.h"
#include "Tools/ContentBuilder/Writers/BmpWriter.h"
#include "Tools/ContentBuilder/Writers/FontWriter.h"

namespace {

const int kSize = 32;
const int kQuarter = 4;  // font metrics are in quarter texels

struct SLabel {
  const char* file;
  std::u32string text;
};

// Keys whose picture is not their letter; a mouse picture has no text.
const SLabel kLabels[] = {
    {"PC_space.bmp", U"Space"},
    {"PC_enter.bmp", U"Enter"},
    {"Delete.bmp", U"Del"},
    {"Esc.bmp", U"Esc"},
    {"PgUp.bmp", U"PgUp"},
    {"PgDwn.bmp", U"PgDn"},
    {"PC_arrow_up.bmp", U"\u2191"},
    {"PC_arrow_right.bmp", U"\u2192"},
    {"PC_arrow_left.bmp", U"\u2190"},
    {"PC_arrow_down.bmp", U"\u2193"},
    {"PC_arrows.bmp", U"\u2195\u2194"},
};

// 0 none lit, 1 the left button, 2 the right one.
int MouseButtonLit(const char* file) {
  if (strcmp(file, "PC_mouse_active.bmp") == 0) return 1;
  if (strcmp(file, "PC_mouse_active2.bmp") == 0) return 2;
  // A result of -1 marks a key rather than a mouse; MakeDemoKeyIcons paints a mouse only when the
  // result is 0 or more.
  return strcmp(file, "PC_mouse.bmp") == 0 ? 0 : -1;
}

std::u32string LabelOf(const Kestrom::SKeyIcon& icon) {
  for (const SLabel& label : kLabels) {
    if (strcmp(label.file, icon.m_szFile) == 0) return label.text;
  }
  // An entry with no kLabels row shows its code as a single character.
  return std::u32string(1, char32_t(icon.m_nCode));
}

void Put(SRgbaImage& image, int x, int y, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  uint8_t* texel = image.At(x, y);
  texel[0] = red;
  texel[1] = green;
  texel[2] = blue;
  texel[3] = alpha;
}

// A light cap with a dark rim and rounded corners, transparent around it.
SRgbaImage PaintKeyCap() {
  SRgbaImage image(kSize, kSize);
  // With half 16 and radius 5, inner is 10. Past 10 texels from the centre on an axis, dx and dy
  // measure from a corner circle's centre, so the cap's border sits 1 texel inside the picture.
  // For example, column 0 gives dx 5.5 and edge -0.5, so it stays transparent; column 1 gives dx
  // 4.5 and edge 0.5, so it becomes a half-covered rim texel.
  const float half = kSize / 2.0f, radius = 5.0f, inner = half - 1.0f - radius;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = std::max(std::fabs(x + 0.5f - half) - inner, 0.0f);
      const float dy = std::max(std::fabs(y + 0.5f - half) - inner, 0.0f);
      const float edge = radius - std::sqrt(dx * dx + dy * dy);
      if (edge <= 0.0f) continue;
      // Texels within 1.5 of the border form the dark rim. Inside it, the shade falls by 2 per
      // row, from 235 at row 0 to 173 at row 31.
      const uint8_t shade = edge < 1.5f ? 60 : uint8_t(235 - y * 2);
      // Alpha follows edge up to 1, which softens the outermost texel of the cap's outline.
      Put(image, x, y, shade, shade, shade, uint8_t(std::min(edge, 1.0f) * 255.0f));
    }
  }
  return image;
}

// A mouse body seen from above, the lit button red, a line between the buttons.
SRgbaImage PaintMouse(int lit) {
  SRgbaImage image(kSize, kSize);
  // The ellipse is 10 texels across each half and 14 texels tall each half, and its centre sits
  // one row below the picture's centre.
  const float cx = kSize / 2.0f, cy = kSize / 2.0f + 1.0f, rx = 10.0f, ry = 14.0f;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
      const float d = u * u + v * v;
      if (d > 1.0f) continue;
      // The buttons are the part of the body with v below -0.1, in the rows nearer y = 0.
      const bool button = v < -0.1f;
      // Side 1 is the half with u < 0, matching MouseButtonLit's 1 for the left button. When lit
      // is 0, no side matches, so no button is lit.
      const int side = u < 0.0f ? 1 : 2;
      // Dark texels form the outer ring (d above 0.8), the line between the buttons (|u| < 0.08)
      // and the band under the buttons (|v + 0.1| < 0.05). These win over the lit colour.
      if (d > 0.8f || (button && std::fabs(u) < 0.08f) || std::fabs(v + 0.1f) < 0.05f) {
        Put(image, x, y, 50, 50, 50, 255);
      } else if (button && side == lit) {
        Put(image, x, y, 230, 60, 40, 255);
      } else {
        Put(image, x, y, 225, 225, 225, 255);
      }
    }
  }
  return image;
}

// This is a linear search that returns null for a code the font lacks. DrawLabel dereferences the
// result unchecked, so the font must be rasterized from LabelCodes.
const SFontFileGlyph* FindGlyph(const SRasterizedFont& font, char32_t code) {
  for (const SFontFileGlyph& glyph : font.file.glyphs) {
    if (glyph.nCode == code) return &glyph;
  }
  return nullptr;
}

// The label in dark ink, centred on the cap: the glyphs' coverage copied from the page.
void DrawLabel(SRgbaImage& image, const SRasterizedFont& font, const std::u32string& label) {
  float width = 0;
  // Advances are in quarter texels. For example, two glyphs of 24 each make a width of 12 texels,
  // so penX starts at 10.
  for (char32_t code : label) width += FindGlyph(font, code)->fAdvance / kQuarter;
  float penX = (kSize - width) / 2.0f;
  // This centres the font's line height on the cap's rows.
  const int top = (kSize - font.file.nLineHeight / kQuarter) / 2;
  for (char32_t code : label) {
    const SFontFileGlyph& glyph = *FindGlyph(font, code);
    const int pageX = int(glyph.fX) / kQuarter, pageY = int(glyph.fY) / kQuarter;
    const int left = int(penX) + int(glyph.fOffsetX) / kQuarter, rowTop = top + int(glyph.fOffsetY) / kQuarter;
    for (int y = 0; y < int(glyph.fHeight) / kQuarter; ++y) {
      // The integer division drops partial texels: a glyph 13 quarter texels wide copies 3
      // columns.
      for (int x = 0; x < int(glyph.fWidth) / kQuarter; ++x) {
        const int tx = left + x, ty = rowTop + y;
        if (tx < 0 || ty < 0 || tx >= kSize || ty >= kSize) continue;
        const float ink = font.page.At(pageX + x, pageY + y)[3] / 255.0f;
        uint8_t* texel = image.At(tx, ty);
        // Each colour channel blends toward 20 by the glyph's coverage, and the cap's own alpha is
        // left as it is.
        for (int channel = 0; channel < 3; ++channel)
          texel[channel] = uint8_t(texel[channel] * (1.0f - ink) + 20.0f * ink);
      }
    }
    penX += glyph.fAdvance / kQuarter;
  }
}

// The code points of every label, once each.
std::vector<uint32_t> LabelCodes() {
  std::vector<uint32_t> codes;
  for (const Kestrom::SKeyIcon& icon : Kestrom::kKeyIcons) {
    for (char32_t code : LabelOf(icon)) {
      // Each code is kept once, in order of first appearance. For example, "PgUp" and "PgDn" add
      // 'P' and 'g' only once.
      if (std::find(codes.begin(), codes.end(), uint32_t(code)) == codes.end()) codes.push_back(code);
    }
  }
  return codes;
}

}  // namespace

std::vector<SArchiveFile> MakeDemoKeyIcons() {
  SFontRasterOptions options;
  options.nPixelSize = 10;
  options.codes = LabelCodes();
  const SRasterizedFont font = RasterizeFont(options);
  std::vector<SArchiveFile> files;
  for (const Kestrom::SKeyIcon& icon : Kestrom::kKeyIcons) {
    SRgbaImage image;
    const int lit = MouseButtonLit(icon.m_szFile);
    // A mouse picture never gets a label drawn on it.
    if (lit >= 0) {
      image = PaintMouse(lit);
    } else {
      image = PaintKeyCap();
      DrawLabel(image, font, LabelOf(icon));
    }
    files.push_back({std::string("Icons/Textures/") + icon.m_szFile, WriteBMP(image)});
  }
  return files;
}
