// DCTZ textures: four planes of 8 x 8 block-transform coefficients (Y, Cb and Cr at half
// size, alpha) inside one zlib stream, decoded in fixed point.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/ByteOrder.h"
#include "Fulcra/Render/CZStreamReader.h"
#include "Fulcra/Render/DctzTransform.h"
#include "Fulcra/Render/TextureFiles.h"

namespace {

const size_t kHeaderSize = 10;
const uint16_t kVersion = 0x0100;
// Deflate never shrinks data by more than 1032:1: a shorter stream can't hold the planes.
const uint64_t kMaxDeflateRatio = 1032;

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

// A pixel is (bias + the sum over the coefficients of byte x weight) >> 16. The sums are
// unsigned, so they wrap as 32-bit arithmetic does instead of overflowing, and therefore
// stay exact when split: most coefficient bytes are the byte that stands for (nearly) 0,
// whose share is summed once into the base, and a block adds only the differences from it.
// The DC weight is the same at every pixel (its basis is 1/8 everywhere).
struct SPlaneDecoder {
  static constexpr size_t kRunLength = 64;  // blocks decoded together: one cache line of each coefficient

  uint32_t weight[64][64];  // [coefficient][pixel]
  uint32_t base[64];
  int32_t zeroByte[64];

  explicit SPlaneDecoder(const uint8_t quantiser[64]) {
    const SDctzBasis& table = GetDctzBasis();
    memcpy(base, GetBlockBias().bias, sizeof(base));
    for (int n = 0; n < 64; ++n) {
      const double step = (quantiser[DctzQuantiserIndex(n)] + 8) * table.range[n] * 0.125;
      for (int p = 0; p < 64; ++p) weight[n][p] = static_cast<uint32_t>(static_cast<int32_t>(std::trunc(65536.0 * table.basis[n][p] * step)));
      zeroByte[n] = n == 0 ? 0 : static_cast<int32_t>(std::clamp(std::lround(255.0 * table.neg[n] / step), 0L, 255L));
      for (int p = 0; p < 64; ++p) base[p] += static_cast<uint32_t>(zeroByte[n]) * weight[n][p];
    }
  }

  // Decodes a run of blocks that lie side by side in a row of blocks. The plane is
  // coefficient-major (coefficient 0 of every block, then coefficient 1, ...), so each
  // coefficient of the run is one contiguous read.
  void DecodeRun(const uint8_t* coefficients, size_t blockCount, size_t first, size_t count, uint8_t* out, size_t pitch) const {
    uint32_t sums[kRunLength][64];
    for (size_t k = 0; k < count; ++k) {
      const uint32_t dc = coefficients[first + k] * weight[0][0];
      for (int p = 0; p < 64; ++p) sums[k][p] = base[p] + dc;
    }
    for (int n = 1; n < 64; ++n) {
      const uint8_t* bytes = coefficients + n * blockCount + first;
      const uint64_t zeroWord = 0x0101010101010101u * static_cast<uint64_t>(zeroByte[n]);
      for (size_t k = 0; k < count; ++k) {
        // Most coefficients are zero: skip them eight at a time.
        uint64_t word;
        if (k % 8 == 0 && k + 8 <= count && (memcpy(&word, bytes + k, 8), word == zeroWord)) {
          k += 7;
          continue;
        }
        const int32_t difference = bytes[k] - zeroByte[n];
        if (difference == 0) continue;
        for (int p = 0; p < 64; ++p) sums[k][p] += static_cast<uint32_t>(difference) * weight[n][p];
      }
    }
    for (size_t k = 0; k < count; ++k) {
      for (int y = 0; y < 8; ++y) {
        uint8_t* row = out + y * pitch + k * 8;
        for (int x = 0; x < 8; ++x) row[x] = static_cast<uint8_t>(std::clamp(static_cast<int32_t>(sums[k][y * 8 + x]) >> 16, 0, 255));
      }
    }
  }
};

// A w x h plane into rows of w bytes.
void DecodePlane(const uint8_t* coefficients, size_t w, size_t h, const uint8_t quantiser[64], uint8_t* out) {
  const SPlaneDecoder decoder(quantiser);
  const size_t blocksAcross = w / 8, blockCount = blocksAcross * (h / 8);
  size_t count = 0;
  for (size_t first = 0; first < blockCount; first += count) {
    count = std::min(SPlaneDecoder::kRunLength, blocksAcross - first % blocksAcross);
    decoder.DecodeRun(coefficients, blockCount, first, count, out + (first / blocksAcross) * 8 * w + (first % blocksAcross) * 8, w);
  }
}

// A half-size plane onto w x h: plane values at even rows and columns, the odd ones the
// rounded-up mean of their neighbours, the last column and row copied.
void Upsample(const uint8_t* half, size_t w, size_t h, uint8_t* out) {
  for (size_t y = 0; y < h; y += 2) {
    uint8_t* row = out + y * w;
    const uint8_t* source = half + (y / 2) * (w / 2);
    for (size_t x = 0; x + 2 < w; x += 2) {
      row[x] = source[x / 2];
      row[x + 1] = static_cast<uint8_t>((source[x / 2] + source[x / 2 + 1] + 1) / 2);
    }
    row[w - 2] = row[w - 1] = source[w / 2 - 1];
  }
  for (size_t y = 1; y + 1 < h; y += 2) {
    const uint8_t *above = out + (y - 1) * w, *below = out + (y + 1) * w;
    uint8_t* row = out + y * w;
    for (size_t x = 0; x < w; ++x) row[x] = static_cast<uint8_t>((above[x] + below[x] + 1) / 2);
  }
  memcpy(out + (h - 1) * w, out + (h - 2) * w, w);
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

  CZStreamReader stream(data + kHeaderSize, size - kHeaderSize, path);
  uint8_t luma[64], chroma[64];
  stream.Read(luma, sizeof(luma));
  stream.Read(chroma, sizeof(chroma));

  // Y, Cb, Cr and alpha planes, then the coefficients and the half-size chroma.
  std::unique_ptr<uint8_t[]> scratch(new uint8_t[texels * 4 + texels + texels / 4]);
  uint8_t *y = scratch.get(), *cb = y + texels, *cr = cb + texels, *alpha = cr + texels;
  uint8_t *coefficients = alpha + texels, *half = coefficients + texels;
  stream.Read(coefficients, texels);
  DecodePlane(coefficients, w, h, luma, y);
  for (uint8_t* channel : {cb, cr}) {
    stream.Read(coefficients, texels / 4);
    DecodePlane(coefficients, w / 2, h / 2, chroma, half);
    Upsample(half, w, h, channel);
  }
  stream.Read(coefficients, texels);
  DecodePlane(coefficients, w, h, luma, alpha);
  image.pixels.resize(texels * 4);
  ConvertDctzTexels(y, cb, cr, alpha, texels, image.pixels.data());
  return image;
}
