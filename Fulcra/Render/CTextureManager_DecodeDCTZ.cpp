// DCTZ textures: four planes of 8 x 8 block-transform coefficients (Y, Cb and Cr at half
// size, alpha) inside one zlib stream, decoded in fixed point.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/ByteOrder.h"
#include "Fulcra/Render/CZStreamReader.h"
#include "Fulcra/Render/DctzBasis.h"
#include "Fulcra/Render/TextureFiles.h"

namespace {

const size_t kHeaderSize = 10;
const uint16_t kVersion = 0x0100;
// Deflate never shrinks data by more than 1032:1: a shorter stream can't hold the planes.
const uint64_t kMaxDeflateRatio = 1032;

// Fixed-point weights of one quantisation table, [coefficient][pixel]; unsigned so that
// the sums wrap as 32-bit arithmetic does instead of overflowing.
struct SBlockWeights {
  uint32_t weight[64][64];
};

void BuildWeights(const uint8_t quantiser[64], SBlockWeights& out) {
  const SDctzBasis& table = GetDctzBasis();
  for (int n = 0; n < 64; ++n) {
    const double step = (quantiser[DctzQuantiserIndex(n)] + 8) * table.range[n] * 0.125;
    for (int p = 0; p < 64; ++p) {
      out.weight[n][p] = static_cast<uint32_t>(static_cast<int32_t>(std::trunc(65536.0 * table.basis[n][p] * step)));
    }
  }
}

// 0.5 for rounding, less the offset that byte 0 stands for in every coefficient.
struct SBlockBias {
  uint32_t bias[64];
  SBlockBias() {
    const SDctzBasis& table = GetDctzBasis();
    for (int p = 0; p < 64; ++p) {
      double sum = 0.0;
      for (int n = 0; n < 64; ++n) sum += table.neg[n] * table.basis[n][p];
      bias[p] = static_cast<uint32_t>(32768 - static_cast<int32_t>(std::trunc(65536.0 * 255.0 * sum)));
    }
  }
};

const SBlockBias& GetBlockBias() {
  static const SBlockBias kBias;
  return kBias;
}

// One channel of w x h texels: every `stride`-th byte, rows `pitch` bytes apart.
struct SChannel {
  uint8_t* pData;
  size_t nStride;
  size_t nPitch;
  uint8_t& At(size_t x, size_t y) const { return pData[y * nPitch + x * nStride]; }
};

// The plane is coefficient-major: coefficient 0 of every block, then coefficient 1, ...
void DecodePlane(const uint8_t* coefficients, size_t w, size_t h, const uint8_t quantiser[64], const SChannel& out) {
  SBlockWeights weights;
  BuildWeights(quantiser, weights);
  const uint32_t* bias = GetBlockBias().bias;
  const size_t blocksAcross = w / 8, blockCount = blocksAcross * (h / 8);
  for (size_t k = 0; k < blockCount; ++k) {
    uint32_t sum[64];
    memcpy(sum, bias, sizeof(sum));
    for (int n = 0; n < 64; ++n) {
      const uint32_t b = coefficients[n * blockCount + k];
      for (int p = 0; p < 64; ++p) sum[p] += b * weights.weight[n][p];
    }
    const size_t left = (k % blocksAcross) * 8, top = (k / blocksAcross) * 8;
    for (int p = 0; p < 64; ++p) {
      const int32_t value = static_cast<int32_t>(sum[p]) >> 16;
      out.At(left + p % 8, top + p / 8) = static_cast<uint8_t>(std::clamp(value, 0, 255));
    }
  }
}

uint8_t RoundedMean(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a + b + 1) / 2); }

// A half-size plane onto a w x h channel: plane values at even rows and columns, the odd
// ones the rounded-up mean of their neighbours, the last column and row copied.
void Upsample(const uint8_t* half, size_t w, size_t h, const SChannel& out) {
  for (size_t y = 0; y < h; y += 2) {
    for (size_t x = 0; x < w; x += 2) out.At(x, y) = half[(y / 2) * (w / 2) + x / 2];
    for (size_t x = 1; x + 2 < w; x += 2) out.At(x, y) = RoundedMean(out.At(x - 1, y), out.At(x + 1, y));
    out.At(w - 1, y) = out.At(w - 2, y);
  }
  for (size_t y = 1; y < h; y += 2) {
    const bool last = y == h - 1;
    for (size_t x = 0; x < w; ++x) out.At(x, y) = last ? out.At(x, y - 1) : RoundedMean(out.At(x, y - 1), out.At(x, y + 1));
  }
}

uint8_t Limit(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// Y, Cb, Cr in bytes 0..2 become B, G, R. The factors 1.4075, 0.3455, 0.7169 and 1.779
// are exact fractions, so integer division truncates toward zero exactly as the rule says.
void ConvertToBGRA(uint8_t* texels, size_t count) {
  for (size_t i = 0; i < count; ++i, texels += 4) {
    const int y = texels[0], cb = texels[1] - 128, cr = texels[2] - 128;
    const int red = (400 * y + 563 * cr) / 400;
    const int green = (10000 * y - 3455 * cb - 7169 * cr) / 10000;
    const int blue = (1000 * y + 1779 * cb) / 1000;
    texels[0] = Limit(blue);
    texels[1] = Limit(green);
    texels[2] = Limit(red);
  }
}

void CheckHeader(const uint8_t* data, size_t size, const char* path) {
  if (size < 4 || memcmp(data, "DCTZ", 4) != 0) FATAL("Not a DCTZ\n");
  if (size < kHeaderSize) FATAL("%s: damaged DCTZ header", path);
  if (ReadU16LE(data + 4) != kVersion) FATAL("Unsupported version");
  const unsigned w = ReadU16LE(data + 6), h = ReadU16LE(data + 8);
  if (w == 0 || h == 0 || w % 16 != 0 || h % 16 != 0) FATAL("%s: bad DCTZ size %ux%u", path, w, h);
  const uint64_t planes = 128 + uint64_t{w} * h * 5 / 2;
  if (planes > (size - kHeaderSize + 1) * kMaxDeflateRatio) FATAL("%s: damaged DCTZ stream (too short for %ux%u)", path, w, h);
}

}  // namespace

STextureImage DecodeDCTZ(const uint8_t* data, size_t size, const char* path) {
  CheckHeader(data, size, path);
  STextureImage image;
  image.nWidth = ReadU16LE(data + 6);
  image.nHeight = ReadU16LE(data + 8);
  const size_t w = image.nWidth, h = image.nHeight, texels = w * h;
  image.pixels.resize(texels * 4);

  CZStreamReader stream(data + kHeaderSize, size - kHeaderSize, path);
  uint8_t luma[64], chroma[64];
  stream.Read(luma, sizeof(luma));
  stream.Read(chroma, sizeof(chroma));

  std::vector<uint8_t> coefficients(texels), half(texels / 4);
  auto channel = [&](size_t byte) { return SChannel{image.pixels.data() + byte, 4, w * 4}; };
  stream.Read(coefficients.data(), texels);
  DecodePlane(coefficients.data(), w, h, luma, channel(0));
  for (size_t byte : {1, 2}) {
    stream.Read(coefficients.data(), texels / 4);
    DecodePlane(coefficients.data(), w / 2, h / 2, chroma, SChannel{half.data(), 1, w / 2});
    Upsample(half.data(), w, h, channel(byte));
  }
  stream.Read(coefficients.data(), texels);
  DecodePlane(coefficients.data(), w, h, luma, channel(3));
  ConvertToBGRA(image.pixels.data(), texels);
  return image;
}
