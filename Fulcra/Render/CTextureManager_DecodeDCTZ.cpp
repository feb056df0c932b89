// DCTZ textures: four planes of 8 x 8 block-transform coefficients (Y, Cb and Cr at half
// size, alpha) inside one zlib stream, decoded in fixed point.
#include <libdeflate.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "Fulcra/Core/ContentBudget.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Program/CloseRequest.h"
#include "Fulcra/Render/ByteOrder.h"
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
      for (int p = 0; p < 64; ++p)
        weight[n][p] = static_cast<uint32_t>(static_cast<int32_t>(std::trunc(65536.0 * table.basis[n][p] * step)));
      zeroByte[n] = n == 0 ? 0 : static_cast<int32_t>(std::clamp(std::lround(255.0 * table.neg[n] / step), 0L, 255L));
      for (int p = 0; p < 64; ++p) base[p] += static_cast<uint32_t>(zeroByte[n]) * weight[n][p];
    }
  }

  // Decodes a run of blocks that lie side by side in a row of blocks. The plane is
  // coefficient-major (coefficient 0 of every block, then coefficient 1, ...), so each
  // coefficient of the run is one contiguous read.
  DCTZ_HOT_LOOP
  void DecodeRun(const uint8_t* coefficients, size_t blockCount, size_t first, size_t count, uint8_t* out,
                 size_t pitch) const {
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
        for (int x = 0; x < 8; ++x)
          row[x] = static_cast<uint8_t>(std::clamp(static_cast<int32_t>(sums[k][y * 8 + x]) >> 16, 0, 255));
      }
    }
  }
};

// Block row `row` of a w x h plane into 8 rows of w bytes.
void DecodeBlockRow(const SPlaneDecoder& decoder, const uint8_t* coefficients, size_t w, size_t h, size_t row,
                    uint8_t* out) {
  const size_t blocksAcross = w / 8, blockCount = blocksAcross * (h / 8);
  for (size_t across = 0; across < blocksAcross; across += SPlaneDecoder::kRunLength) {
    const size_t count = std::min(SPlaneDecoder::kRunLength, blocksAcross - across);
    decoder.DecodeRun(coefficients, blockCount, row * blocksAcross + across, count, out + across * 8, w);
  }
}

// A row of the half-size chroma onto a row of w: plane values at even columns, the odd ones
// the rounded-up mean of their neighbours, the last column copied.
void UpsampleRow(const uint8_t* half, size_t w, uint8_t* out) {
  for (size_t x = 0; x + 2 < w; x += 2) {
    out[x] = half[x / 2];
    out[x + 1] = static_cast<uint8_t>((half[x / 2] + half[x / 2 + 1] + 1) / 2);
  }
  out[w - 2] = out[w - 1] = half[w / 2 - 1];
}

void AverageRows(const uint8_t* above, const uint8_t* below, size_t w, uint8_t* out) {
  for (size_t x = 0; x < w; ++x) out[x] = static_cast<uint8_t>((above[x] + below[x] + 1) / 2);
}

// The texture is decoded a stripe of 16 rows at a time, so that the planes being combined
// stay in the cache: two block rows of the full-size planes, one of the half-size chroma.
constexpr size_t kStripeRows = 16;
constexpr size_t kHalfRows = kStripeRows / 2;

// A chroma plane, decoded one block row ahead: the last odd row of a stripe is the mean of
// the stripe's last even row and the first row of the next block row.
struct SChromaPlane {
  const uint8_t* coefficients;
  uint8_t* current;
  uint8_t* next;

  // Upsamples block row `row` (decoded by the call before) into the stripe's 16 rows of w,
  // and decodes the next block row.
  void Stripe(const SPlaneDecoder& decoder, size_t w, size_t h, size_t row, uint8_t* out, uint8_t* rowBelow) {
    std::swap(current, next);
    const bool last = (row + 1) * kStripeRows == h;
    if (!last) DecodeBlockRow(decoder, coefficients, w / 2, h / 2, row + 1, next);
    for (size_t y = 0; y < kHalfRows; ++y) UpsampleRow(current + y * (w / 2), w, out + 2 * y * w);
    for (size_t y = 1; y + 1 < kStripeRows; y += 2) AverageRows(out + (y - 1) * w, out + (y + 1) * w, w, out + y * w);
    uint8_t* lastRow = out + (kStripeRows - 1) * w;
    if (last) {
      memcpy(lastRow, lastRow - w, w);
    } else {
      UpsampleRow(next, w, rowBelow);
      AverageRows(lastRow - w, rowBelow, w, lastRow);
    }
  }
};

// The bytes the stream must inflate to: the two quantisation tables, then Y, Cb, Cr and
// alpha planes.
size_t StreamSize(size_t texels) { return 128 + texels * 5 / 2; }

void CheckHeader(const uint8_t* data, size_t size, const char* path) {
  if (size < 4 || memcmp(data, "DCTZ", 4) != 0) FATAL("%s: Not a DCTZ", path);
  if (size < kHeaderSize) FATAL("%s: damaged DCTZ header", path);
  if (ReadU16LE(data + 4) != kVersion) FATAL("%s: Unsupported version", path);
  const unsigned w = ReadU16LE(data + 6), h = ReadU16LE(data + 8);
  if (w == 0 || h == 0 || w % 16 != 0 || h % 16 != 0) FATAL("%s: bad DCTZ size %ux%u", path, w, h);
  CheckPictureBudget(path, w, h);
  if (StreamSize(size_t{w} * h) > (size - kHeaderSize + 1) * kMaxDeflateRatio)
    FATAL("%s: damaged DCTZ stream (too short for %ux%u)", path, w, h);
}

// Inflates the whole zlib stream at once: it must fill the buffer exactly.
void Inflate(const uint8_t* data, size_t size, uint8_t* out, size_t outSize, const char* path) {
  libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
  if (!decompressor) FATAL("%s: can't start inflating", path);
  const libdeflate_result result = libdeflate_zlib_decompress(decompressor, data, size, out, outSize, nullptr);
  libdeflate_free_decompressor(decompressor);
  if (result == LIBDEFLATE_SHORT_OUTPUT) FATAL("%s: damaged DCTZ stream (it ends early)", path);
  if (result == LIBDEFLATE_INSUFFICIENT_SPACE) FATAL("%s: damaged DCTZ stream (it runs on past the planes)", path);
  if (result != LIBDEFLATE_SUCCESS) FATAL("%s: damaged DCTZ stream", path);
}

}  // namespace

STextureImage DecodeDCTZ(const uint8_t* data, size_t size, const char* path) {
  CheckHeader(data, size, path);
  STextureImage image;
  image.nWidth = ReadU16LE(data + 6);
  image.nHeight = ReadU16LE(data + 8);
  const size_t w = image.nWidth, h = image.nHeight, texels = w * h;

  std::unique_ptr<uint8_t[]> stream(new uint8_t[StreamSize(texels)]);
  Inflate(data + kHeaderSize, size - kHeaderSize, stream.get(), StreamSize(texels), path);
  const SPlaneDecoder luma(stream.get()), chroma(stream.get() + 64);
  const uint8_t* yPlane = stream.get() + 128;
  const uint8_t* alphaPlane = yPlane + texels * 3 / 2;

  // A stripe's Y, Cb, Cr and alpha, then two block rows of each half-size chroma plane and
  // one upsampled row.
  const size_t stripe = kStripeRows * w, halfRow = kHalfRows * (w / 2);
  std::unique_ptr<uint8_t[]> scratch(new uint8_t[stripe * 4 + halfRow * 4 + w]);
  uint8_t *y = scratch.get(), *cb = y + stripe, *cr = cb + stripe, *alpha = cr + stripe, *halves = alpha + stripe;
  SChromaPlane cbPlane{yPlane + texels, halves, halves + halfRow};
  SChromaPlane crPlane{yPlane + texels * 5 / 4, halves + halfRow * 2, halves + halfRow * 3};
  uint8_t* rowBelow = halves + halfRow * 4;
  DecodeBlockRow(chroma, cbPlane.coefficients, w / 2, h / 2, 0, cbPlane.next);
  DecodeBlockRow(chroma, crPlane.coefficients, w / 2, h / 2, 0, crPlane.next);

  image.pixels.resize(texels * 4);
  for (size_t row = 0; row * kStripeRows < h; ++row) {
    EndIfCloseRequested();
    for (size_t band = 0; band < 2; ++band) {
      DecodeBlockRow(luma, yPlane, w, h, row * 2 + band, y + band * 8 * w);
      DecodeBlockRow(luma, alphaPlane, w, h, row * 2 + band, alpha + band * 8 * w);
    }
    cbPlane.Stripe(chroma, w, h, row, cb, rowBelow);
    crPlane.Stripe(chroma, w, h, row, cr, rowBelow);
    ConvertDctzTexels(y, cb, cr, alpha, stripe, image.pixels.data() + row * stripe * 4);
  }
  return image;
}
