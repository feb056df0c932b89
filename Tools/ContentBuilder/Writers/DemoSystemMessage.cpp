/*
 * Draws the message box's tiles as 32 by 32 RGBA images and wraps each one as an MPT under
 * "Textures/". Draw calls a paint function at each texel centre and fixes the alpha at 235.
 * PaintFill, PaintEdge and PaintCorner supply those paint functions, and Mix blends two colours
 * for them. MakeDemoSystemMessage pairs each painter with its texture name, and the pointer comes
 * from PaintArrow.
 */
#include "Tools/ContentBuilder/Writers/DemoSystemMessage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Tools/ContentBuilder/Writers/MptWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

namespace {

// Side of every tile in texels; Draw and the pointer both use it.
const int kMessageSize = 32;

struct SColour {
  double r, g, b;
};

const SColour kPanel = {40, 52, 78};
const SColour kRim = {200, 210, 230};
const SColour kSelected = {250, 190, 80};
const SColour kUnselected = {90, 100, 125};
const uint8_t kPointer[3] = {250, 250, 250};

template <typename Paint>
SRgbaImage Draw(Paint paint) {
  SRgbaImage image(kMessageSize, kMessageSize);
  for (int y = 0; y < kMessageSize; ++y) {
    for (int x = 0; x < kMessageSize; ++x) {
      // u, v from 0 to 1 across the texel centres.
      const double u = (x + 0.5) / kMessageSize, v = (y + 0.5) / kMessageSize;
      const SColour colour = paint(u, v);
      uint8_t* texel = image.At(x, y);
      texel[0] = static_cast<uint8_t>(std::clamp(colour.r, 0.0, 255.0));
      texel[1] = static_cast<uint8_t>(std::clamp(colour.g, 0.0, 255.0));
      texel[2] = static_cast<uint8_t>(std::clamp(colour.b, 0.0, 255.0));
      texel[3] = 235;
    }
  }
  return image;
}

// A share of 0 gives a and 1 gives b; halfway between a red of 40 and 255 gives 147.5.
SColour Mix(const SColour& a, const SColour& b, double share) {
  return {a.r + (b.r - a.r) * share, a.g + (b.g - a.g) * share, a.b + (b.b - a.b) * share};
}

// Lighter towards the top, as if lit from above.
SRgbaImage PaintFill(const SColour& colour) {
  // For row 0, v is 0.5/32 and the share of white is about 0.246, so kPanel's red of 40 becomes
  // about 93; for the last row the share is about 0.004.
  return Draw([&](double, double v) { return Mix(colour, {255, 255, 255}, 0.25 * (1 - v)); });
}

// A rim line along the middle of the tile, across its width.
SRgbaImage PaintEdge(const SColour& colour) {
  // With v at (y + 0.5)/32, rows 11 through 20 fall inside the band, so the rim line is ten texels
  // thick.
  return Draw([&](double, double v) { return std::fabs(v - 0.5) < 0.15 ? kRim : colour; });
}

// A rim ring about the tile's centre.
SRgbaImage PaintCorner() {
  return Draw([](double u, double v) {
    const double r = std::hypot(u - 0.5, v - 0.5);
    // The ring covers radii from 0.22 to 0.38 of the tile, about 7 to 12 texels from the centre.
    return std::fabs(r - 0.3) < 0.08 ? kRim : kPanel;
  });
}

SArchiveFile Texture(const std::string& name, const SRgbaImage& image) {
  return {"Textures/" + name + ".MPT", WriteMPT(image)};
}

}  // namespace

std::vector<SArchiveFile> MakeDemoSystemMessage() {
  return {
      Texture("SysMsg_NAND_Corner", PaintCorner()),
      Texture("SysMsg_NAND_Edge", PaintEdge(kPanel)),
      Texture("SysMsg_Fill", PaintFill(kPanel)),
      Texture("SysMsg_NAND_Button_Selected_Edge", PaintEdge(kSelected)),
      Texture("SysMsg_NAND_Button_Selected_Center", PaintFill(kSelected)),
      Texture("SysMsg_NAND_Button_Unselected_Edge", PaintEdge(kUnselected)),
      Texture("SysMsg_NAND_Button_Unselected_Center", PaintFill(kUnselected)),
      Texture("SystemCursor", PaintArrow(kMessageSize, kPointer, 0)),
  };
}
