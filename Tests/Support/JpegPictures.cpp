/*
 * Builds one- and two-colour test pictures and reads back the texels a memory texture keeps.
 */
#include "Support/JpegPictures.h"

#include <cstdlib>
#include <cstring>

#include "Fulcra/Render/CResource_Texture.h"
#include "Fulcra/Render/TextureRecord.h"

// With a split of 0 no row is above it, so every row takes the bottom colour.
SRgbaImage FlatPicture(int width, int height, SColour colour) { return SplitPicture(width, height, 0, colour, colour); }

SRgbaImage SplitPicture(int width, int height, int split, SColour top, SColour bottom) {
  SRgbaImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) memcpy(image.At(x, y), (y < split ? top : bottom).data(), 4);
  }
  return image;
}

bool Near(const uint8_t* texel, std::array<uint8_t, 4> expected) {
  for (int c = 0; c < 4; ++c) {
    // Alpha is checked too; a difference of 2 in any byte fails.
    if (std::abs(int(texel[c]) - int(expected[size_t(c)])) > 1) return false;
  }
  return true;
}

const uint8_t* KeptTexels(TextureRecord* texture) {
  // The texture's resource must be a memory texture.
  return static_cast<CResource_TextureMemory*>(texture->m_pResource)->GetPixels();
}
