/*
 * Encodes an RGBA image as a DCTZ texture: SplitPlanes makes full-size Y and alpha planes and
 * half-size Cb and Cr planes, AppendPlane cuts each into 8 x 8 blocks that TransformBlock
 * quantises, and WriteDCTZ zlib-compresses both quantiser tables and the planes, in the order Y,
 * Cb, Cr, alpha, behind a small header.
 */
#include "Tools/ContentBuilder/Writers/DctzWriter.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/DctzTransform.h"
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"

namespace {

constexpr SDctzQuantisers FlatExact() {
  SDctzQuantisers q{};
  std::fill(std::begin(q.luma), std::end(q.luma), 9);
  std::fill(std::begin(q.chroma), std::end(q.chroma), 9);
  q.luma[0] = q.chroma[0] = 0;
  return q;
}

// Rounds to nearest and clamps, so -3.2 gives 0 and 300.6 gives 255.
uint8_t RoundToByte(double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

struct SPlanes {
  std::vector<uint8_t> y, cb, cr, alpha;
};

SPlanes SplitPlanes(const SRgbaImage& image) {
  const int w = image.nWidth, h = image.nHeight;
  SPlanes planes;
  planes.y.resize(size_t(w) * h);
  planes.alpha.resize(size_t(w) * h);
  planes.cb.reserve(size_t(w) * h / 4);
  planes.cr.reserve(size_t(w) * h / 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* t = image.At(x, y);
      planes.y[size_t(y) * w + x] = RoundToByte(0.299 * t[0] + 0.587 * t[1] + 0.114 * t[2]);
      planes.alpha[size_t(y) * w + x] = t[3];
    }
  }
  // Chroma takes the top-left texel of each 2 x 2 square, unaveraged, against the rounded luma
  // byte; pure blue (0, 0, 255) has luma 29, so Cb = 128 + 226 / 1.779 = 255.04, stored as 255,
  // and Cr = 128 - 29 / 1.4075 = 107.4, stored as 107.
  for (int y = 0; y < h; y += 2) {
    for (int x = 0; x < w; x += 2) {
      const uint8_t* t = image.At(x, y);
      const double luma = planes.y[size_t(y) * w + x];
      planes.cb.push_back(RoundToByte(128.0 + (t[2] - luma) / 1.779));
      planes.cr.push_back(RoundToByte(128.0 + (t[0] - luma) / 1.4075));
    }
  }
  return planes;
}

using SBlock = std::array<uint8_t, 64>;

// The quantised coefficient bytes of a block's texels (row after row).
SBlock TransformBlock(const SBlock& texels, const uint8_t quantiser[64]) {
  const SDctzBasis& table = GetDctzBasis();
  SBlock bytes;
  for (int n = 0; n < 64; ++n) {
    double coefficient = 0.0;
    for (int p = 0; p < 64; ++p) coefficient += texels[p] * table.basis[n][p];
    // Quantiser q widens the table's step by (q + 8) / 8: q = 0 keeps it, q = 9 makes it 17/8 as
    // wide.
    const double step = table.range[n] * (quantiser[DctzQuantiserIndex(n)] + 8) / 8.0;
    bytes[n] = RoundToByte((coefficient + 255.0 * table.neg[n]) / step);
  }
  return bytes;
}

// Appends a w x h plane as quantised coefficient bytes, coefficient-major. A block like the
// one before it (as in an area of one colour) takes that one's bytes without a transform.
void AppendPlane(std::vector<uint8_t>& out, const std::vector<uint8_t>& plane, int w, int h,
                 const uint8_t quantiser[64]) {
  const int blocksAcross = w / 8, blockCount = blocksAcross * (h / 8);
  const size_t start = out.size();
  out.resize(start + size_t(blockCount) * 64);
  std::optional<SBlock> previous;
  SBlock bytes{};
  uint8_t* coefficients = out.data() + start;
  for (int k = 0; k < blockCount; ++k) {
    const uint8_t* corner = plane.data() + size_t(k / blocksAcross) * 8 * w + size_t(k % blocksAcross) * 8;
    SBlock texels;
    for (int row = 0; row < 8; ++row) memcpy(texels.data() + row * 8, corner + size_t(row) * w, 8);
    // An empty previous never matches, so the first block always transforms; a repeated block
    // reuses the bytes left from the last transform.
    if (texels != previous) {
      bytes = TransformBlock(texels, quantiser);
      previous = texels;
    }
    // Coefficient n of block k goes to n * blockCount + k; in a 16 x 16 plane (4 blocks),
    // coefficient 1 of block 3 is byte 7.
    for (int n = 0; n < 64; ++n) coefficients[size_t(n) * blockCount + k] = bytes[n];
  }
}

// The room zlib may need is left untouched: a large picture compresses to a sliver of it.
std::vector<uint8_t> Compress(const std::vector<uint8_t>& raw) {
  // compress2 overwrites size with the compressed length, and only that much is copied out.
  uLongf size = compressBound(raw.size());
  const std::unique_ptr<uint8_t[]> packed = std::make_unique_for_overwrite<uint8_t[]>(size);
  if (compress2(packed.get(), &size, raw.data(), raw.size(), Z_BEST_COMPRESSION) != Z_OK)
    FATAL("DCTZ: compression failed");
  return std::vector<uint8_t>(packed.get(), packed.get() + size);
}

}  // namespace

const SDctzQuantisers kDctzFlatExact = FlatExact();

std::vector<uint8_t> WriteDCTZ(const SRgbaImage& image, const SDctzQuantisers& quantisers) {
  const int w = image.nWidth, h = image.nHeight;
  // Multiples of 16 keep the half-size chroma planes in whole 8 x 8 blocks, and the 0xFFFF limit
  // fits the sizes into the 16-bit header fields.
  if (w <= 0 || h <= 0 || w % 16 || h % 16 || w > 0xFFFF || h > 0xFFFF)
    FATAL("DCTZ: %dx%d is not a multiple of 16", w, h);
  const SPlanes planes = SplitPlanes(image);
  std::vector<uint8_t> raw;
  // 128 table bytes plus 2.5 w h plane bytes fit within this reserve.
  raw.reserve(128 + size_t(w) * h * 3);
  AppendBytes(raw, quantisers.luma, 64);
  AppendBytes(raw, quantisers.chroma, 64);
  AppendPlane(raw, planes.y, w, h, quantisers.luma);
  AppendPlane(raw, planes.cb, w / 2, h / 2, quantisers.chroma);
  AppendPlane(raw, planes.cr, w / 2, h / 2, quantisers.chroma);
  AppendPlane(raw, planes.alpha, w, h, quantisers.luma);

  std::vector<uint8_t> out;
  AppendTag(out, "DCTZ");
  AppendU16(out, 0x0100);
  AppendU16(out, static_cast<uint32_t>(w));
  AppendU16(out, static_cast<uint32_t>(h));
  const std::vector<uint8_t> packed = Compress(raw);
  AppendBytes(out, packed.data(), packed.size());
  return out;
}
