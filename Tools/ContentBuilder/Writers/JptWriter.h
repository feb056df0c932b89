#pragma once

#include <cstdint>
#include <vector>

#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// A JPT texture: "JPT ", version 1, the offset and length of the colour stream and of the
// alpha stream (six little-endian 32-bit words), then the two streams. An empty alpha
// stream is written with length 0 (an opaque texture).
std::vector<uint8_t> WriteJPT(const std::vector<uint8_t>& colourStream, const std::vector<uint8_t>& alphaStream);
// The picture's colours and its alpha (R = G = B = alpha) as baseline JPEG streams.
std::vector<uint8_t> WriteJPT(const SRgbaImage& image, int quality = 90);
