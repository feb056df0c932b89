/*
 * Builds the mini game's shape mask as raw bytes and two pictures for it, each paired with its
 * path: the mask unencoded, the surface checker as JPEG and the blob glow as JPT.
 */
#include "Tools/ContentBuilder/Writers/DemoMiniGame.h"

#include "Tools/ContentBuilder/Writers/JpegWriter.h"
#include "Tools/ContentBuilder/Writers/JptWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

namespace {

const int kMaskSide = 256;
const int kShapeRadius = 72;

}  // namespace

std::vector<uint8_t> MakeMiniGameMask() {
  // Row-major, one byte per cell: cell (column, row) lives at row × 256 + column.
  std::vector<uint8_t> mask(size_t(kMaskSide) * kMaskSide);
  const int centre = kMaskSide / 2;
  for (int row = 0; row < kMaskSide; ++row) {
    for (int column = 0; column < kMaskSide; ++column) {
      const int dx = column - centre, dy = row - centre;
      // The strict comparison puts cells exactly 72 from the centre outside, so the disc spans
      // columns and rows 57 to 199 around the centre 128.
      const bool inside = dx * dx + dy * dy < kShapeRadius * kShapeRadius;
      mask[size_t(row) * kMaskSide + size_t(column)] = inside ? kMiniGameShapeCell : kMiniGameOutsideCell;
    }
  }
  return mask;
}

std::vector<SArchiveFile> MakeDemoMiniGame() {
  return {
      {"App/MiniGame/minigame_mask.raw", MakeMiniGameMask()},
      {"Textures/minigame_surface.jpg", WriteJPEG(PaintChecker(256, 256, 32))},
      {"Textures/minigame_blob.jpt", WriteJPT(PaintGlow(32, 32))},
  };
}
