#pragma once

#include <cstdint>
#include <vector>

#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// A raw mask (".raw"): the picture's alpha, one byte per texel, the top row first.
std::vector<uint8_t> WriteRawMask(const SRgbaImage& image);
