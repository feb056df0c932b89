#pragma once

#include <cstdint>
#include <vector>

#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// Quantisation tables of a DCTZ file, indexed 8u + v (u horizontal, v vertical frequency).
struct SDctzQuantisers {
  uint8_t luma[64];
  uint8_t chroma[64];
};

// 0 for the DC term and 9 for the others: a flat block comes back exactly, since byte 60
// then stands for a coefficient of (almost exactly) 0.
extern const SDctzQuantisers kDctzFlatExact;

// A DCTZ texture of an image whose sizes are non-zero multiples of 16: Y, Cb and Cr (taken
// at even texels, which the reader's upsampling keeps exactly) and alpha, each transformed
// in 8 x 8 blocks, quantised, stored coefficient-major, all in one zlib stream.
std::vector<uint8_t> WriteDCTZ(const SRgbaImage& image, const SDctzQuantisers& quantisers = kDctzFlatExact);
