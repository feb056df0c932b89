/*
 * Keeps only each texel's fourth byte, its alpha, in the same top-first order.
 */
#include "Tools/ContentBuilder/Writers/RawMaskWriter.h"

std::vector<uint8_t> WriteRawMask(const SRgbaImage& image) {
  std::vector<uint8_t> mask(image.rgba.size() / 4);
  for (size_t i = 0; i < mask.size(); ++i) mask[i] = image.rgba[i * 4 + 3];
  return mask;
}
