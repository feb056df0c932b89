/*
 * Checks the DCTZ decoder: the shared basis table, the YCbCr-to-BGRA rule, round trips through the
 * content builder writer, the fixed-point inverse transform computed independently, chroma
 * upsampling, and exits on damaged files. A file is the tag "DCTZ", a 16-bit version 0x0100, and a
 * 16-bit width and height, followed by one zlib stream. The stream holds a 64-byte luma table and
 * a 64-byte chroma quantiser table, then the Y, Cb, Cr and alpha coefficient planes. Chroma has
 * one 8 x 8 block per 16 x 16 texels, while Y and alpha have one per 8 x 8, and each plane stores
 * 64 bytes per block, coefficient-major.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Fulcra/Render/DctzTransform.h"
#include "Fulcra/Render/TextureFiles.h"
#include "Support/PatchedBytes.h"
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/DctzWriter.h"

namespace {

// BGRA texel x, y of a decoded image.
const uint8_t* Texel(const STextureImage& image, int x, int y) {
  // Row-major at 4 bytes a texel, widened to size_t before multiplying.
  return image.pixels.data() + (size_t(y) * image.nWidth + x) * 4;
}

STextureImage DecodeDctz(const std::vector<uint8_t>& file) {
  return DecodeDCTZ(file.data(), file.size(), "Textures/t.DCTZ");
}

// A DCTZ file from its raw stream: tables and coefficient planes as given.
std::vector<uint8_t> FileFromStream(int w, int h, const std::vector<uint8_t>& stream, uint16_t version = 0x0100) {
  std::vector<uint8_t> out;
  AppendTag(out, "DCTZ");
  AppendU16(out, version);
  AppendU16(out, w);
  AppendU16(out, h);
  // compressBound gives room for the worst case; compress then shrinks size to the bytes written,
  // and only those are appended.
  uLongf size = compressBound(stream.size());
  std::vector<uint8_t> packed(size);
  compress(packed.data(), &size, stream.data(), stream.size());
  AppendBytes(out, packed.data(), size);
  return out;
}

// Coefficient-major plane of flat blocks: DC byte per block, the others at the byte that
// stands for 0 with quantiser 9.
std::vector<uint8_t> FlatPlane(const std::vector<uint8_t>& blockValues) {
  const size_t blocks = blockValues.size();
  std::vector<uint8_t> plane(blocks * 64, 60);
  // Because the plane is coefficient-major, the first blocks bytes are the DC terms, one per
  // block.
  for (size_t k = 0; k < blocks; ++k) plane[k] = blockValues[k];
  return plane;
}

SRgbaImage Picture(int w, int h, void (*paint)(int x, int y, uint8_t* rgba)) {
  SRgbaImage image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) paint(x, y, image.At(x, y));
  }
  return image;
}

// Compares R, G, B, A after swapping the decoded B, G, R, A back.
int LargestDifference(const SRgbaImage& expected, const STextureImage& decoded) {
  int worst = 0;
  for (int y = 0; y < expected.nHeight; ++y) {
    for (int x = 0; x < expected.nWidth; ++x) {
      const uint8_t* e = expected.At(x, y);
      const uint8_t* d = Texel(decoded, x, y);
      const int rgba[4] = {d[2], d[1], d[0], d[3]};
      for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(rgba[c] - e[c]));
    }
  }
  return worst;
}

}  // namespace

TEST(DctzBasis, DcTermIsAnEighthEverywhere) {
  const SDctzBasis& table = GetDctzBasis();
  EXPECT_EQ(table.neg[0], 0.0);
  EXPECT_EQ(table.range[0], 8.0);
  // 64 texels x 0.125 give the range of 8, and with no negative part neg is 0.
  for (int p = 0; p < 64; ++p) EXPECT_EQ(table.basis[0][p], 0.125);
  EXPECT_EQ(DctzQuantiserIndex(1), 8);  // coefficient u = 1, v = 0 takes q[8u + v]
}

TEST(DctzTransform, ColourConversionFollowsTheRuleForEveryChroma) {
  // The rule in exact integers: truncate toward zero, then limit.
  auto limit = [](int v) { return std::clamp(v, 0, 255); };
  for (int luma : {0, 1, 77, 128, 200, 254, 255}) {
    // Cb takes the high byte of i and Cr the low byte, so the 65536 texels cover every chroma pair
    // for each luma; an alpha of 9 must pass through unchanged.
    std::vector<uint8_t> y(65536, static_cast<uint8_t>(luma)), cb(65536), cr(65536), alpha(65536, 9), out(65536 * 4);
    for (int i = 0; i < 65536; ++i) {
      cb[i] = static_cast<uint8_t>(i >> 8);
      cr[i] = static_cast<uint8_t>(i);
    }
    ConvertDctzTexels(y.data(), cb.data(), cr.data(), alpha.data(), 65536, out.data());
    for (int i = 0; i < 65536; ++i) {
      const int db = cb[i] - 128, dr = cr[i] - 128;
      // These are integer forms of the factors 1.779, 0.3455, 0.7169 and 563 / 400 = 1.4075; C++
      // division truncates toward zero before the clamp.
      const int expected[4] = {limit((1000 * luma + 1779 * db) / 1000),
                               limit((10000 * luma - 3455 * db - 7169 * dr) / 10000),
                               limit((400 * luma + 563 * dr) / 400), 9};
      for (int c = 0; c < 4; ++c)
        ASSERT_EQ(out[i * 4 + c], expected[c]) << "Y " << luma << " Cb " << int(cb[i]) << " Cr " << int(cr[i]);
    }
  }
}

TEST(DctzRoundTrip, FlatBlocksComeBackExactly) {
  const SRgbaImage image = Picture(64, 32, [](int x, int y, uint8_t* t) {
    // Every 8 x 8 block is flat in grey and alpha, so only the DC terms are nonzero and the blocks
    // decode exactly.
    const uint8_t grey = static_cast<uint8_t>((x / 8) * 37 + (y / 8) * 11);
    t[0] = t[1] = t[2] = grey;
    t[3] = static_cast<uint8_t>(255 - (x / 8 + y / 8) * 23);
  });
  const STextureImage decoded = DecodeDctz(WriteDCTZ(image));
  ASSERT_EQ(decoded.nWidth, 64);
  ASSERT_EQ(decoded.nHeight, 32);
  EXPECT_EQ(LargestDifference(image, decoded), 0);
}

TEST(DctzRoundTrip, RampWithinTwoLevels) {
  const SRgbaImage image = Picture(32, 32, [](int x, int y, uint8_t* t) {
    t[0] = t[1] = t[2] = static_cast<uint8_t>(40 + 3 * x + y);
    t[3] = static_cast<uint8_t>(200 - 2 * y);
  });
  // A ramp needs AC terms, which quantisation rounds, so a difference of up to 2 is allowed.
  EXPECT_LE(LargestDifference(image, DecodeDctz(WriteDCTZ(image))), 2);
}

TEST(DctzDecode, PixelsFollowTheFixedPointRule) {
  // One block of random coefficients and quantisers against the rule computed directly:
  // (bias + sum of b x weight) >> 16, with q indexed 8u + v.
  srand(7);
  // The image is 16 x 16: 128 bytes of tables, 4 Y blocks (256 bytes), one Cb and one Cr block (64
  // each) and 4 alpha blocks (256).
  std::vector<uint8_t> stream(128 + 256 + 64 + 64 + 256);
  // Only the first table gets values, from 0 to 11; the other bytes stay 0.
  for (size_t i = 0; i < 64; ++i) stream[i] = static_cast<uint8_t>(rand() % 12);
  // The alpha plane starts at 128 + 256 + 128 = 512, and its bytes get values from 40 to 79.
  for (size_t i = 128 + 256 + 128; i < stream.size(); ++i) stream[i] = static_cast<uint8_t>(40 + rand() % 40);
  // A 16 x 16 image has four alpha blocks: test the first one, block 0 of every coefficient.
  const STextureImage decoded = DecodeDctz(FileFromStream(16, 16, stream));
  const uint8_t* alpha = stream.data() + 128 + 256 + 128;
  const double pi = 3.141692638397217;
  auto basis = [&](int u, int v, int x, int y) {
    const double cu = u ? 1.0 : 1.0 / std::sqrt(2.0), cv = v ? 1.0 : 1.0 / std::sqrt(2.0);
    return cu * cv / 4.0 * std::cos((2 * x + 1) * u * pi / 16) * std::cos((2 * y + 1) * v * pi / 16);
  };
  for (int p = 0; p < 64; ++p) {
    const int x = p % 8, y = p / 8;
    double biasSum = 0.0;
    int64_t sum = 0;
    for (int v = 0; v < 8; ++v) {
      for (int u = 0; u < 8; ++u) {
        // neg and pos sum the negative and positive parts of basis (u, v) over the block; together
        // they make its range, which is 8 for the DC term.
        double neg = 0.0, pos = 0.0;
        for (int q = 0; q < 64; ++q) {
          const double b = basis(u, v, q % 8, q / 8);
          (b > 0 ? pos : neg) += b > 0 ? b : -b;
        }
        biasSum += neg * basis(u, v, x, y);
        // Alpha is dequantised with the first table: q[8u + v] plus 8, times the range over 8,
        // scaled by 65536 and truncated.
        const double weight = std::trunc(65536.0 * basis(u, v, x, y) * (stream[8 * u + v] + 8) * (neg + pos) * 0.125);
        // With four blocks, coefficient 8v + u of block 0 sits at byte (8v + u) x 4 of the plane.
        sum += alpha[(8 * v + u) * 4] * static_cast<int64_t>(weight);
      }
    }
    // The 32768 rounds the final shift by 16, and the bias subtracts 255 times the summed negative
    // parts.
    const int64_t value = (32768 - static_cast<int64_t>(std::trunc(65536.0 * 255.0 * biasSum)) + sum) >> 16;
    EXPECT_EQ(Texel(decoded, x, y)[3], std::clamp<int64_t>(value, 0, 255)) << "pixel " << x << "," << y;
  }
}

TEST(DctzDecode, ChromaIsUpsampledAndConvertedExactly) {
  // 32 x 32: Y flat 100; Cr blocks (2 x 2) 168, 128 / 128, 128; Cb flat 128 except the
  // lower-right block at 28. Chroma tables flat-exact so every block decodes to its value.
  std::vector<uint8_t> stream;
  AppendBytes(stream, kDctzFlatExact.luma, 64);
  AppendBytes(stream, kDctzFlatExact.chroma, 64);
  for (const auto& plane :
       {FlatPlane({100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100}),
        FlatPlane({128, 128, 128, 28}), FlatPlane({168, 128, 128, 128}), FlatPlane(std::vector<uint8_t>(16, 255))}) {
    AppendBytes(stream, plane.data(), plane.size());
  }
  // The planes go Y, Cb, Cr, alpha, so the {128, 128, 128, 28} plane is Cb and the {168, ...}
  // plane is Cr.
  const STextureImage d = DecodeDctz(FileFromStream(32, 32, stream));
  struct Case {
    int x, y, red, green, blue;
  };
  // R = Y + trunc(1.4075 (Cr - 128)), G = Y - trunc(0.3455 (Cb - 128) + 0.7169 (Cr - 128)), B = Y + 1.779 (Cb - 128)
  const Case kCases[] = {
      {0, 0, 156, 71, 100},    // Cr 168: 100 + 56.3, 100 - 28.676
      {15, 0, 128, 85, 100},   // odd column between 168 and 128: Cr 148
      {16, 0, 100, 100, 100},  // neutral
      {31, 31, 100, 134, 0},   // last column and row copy: Cb 28, 100 + 34.55, 100 - 177.9
      {0, 15, 128, 85, 100},   // odd row between 168 and 128
      {15, 15, 114, 101, 55},  // Cr (148 + 128 + 1) / 2 = 138, Cb (128 + 78 + 1) / 2 = 103
  };
  for (const Case& c : kCases) {
    const uint8_t* t = Texel(d, c.x, c.y);
    EXPECT_EQ(t[2], c.red) << c.x << "," << c.y;
    EXPECT_EQ(t[1], c.green) << c.x << "," << c.y;
    EXPECT_EQ(t[0], c.blue) << c.x << "," << c.y;
    EXPECT_EQ(t[3], 255);
  }
}

TEST(DctzDecodeDeathTest, DamagedFilesAreFatalNamingTheFile) {
  // This is an all-zero 32 x 16 image; the header takes 10 bytes (a 4-byte tag, then 2 bytes each
  // for version, width and height), so the zlib stream starts at byte 10.
  const std::vector<uint8_t> good = WriteDCTZ(SRgbaImage(32, 16));
  auto patched = [&](size_t at, const std::vector<uint8_t>& bytes) { return Patched(good, at, bytes); };
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    const char* message;
  };
  // Widths 0 and 24 and a height of 8 are rejected here, while sizes of 16, 32 and 64 decode in
  // the tests above.
  const Case kCases[] = {
      {"magic", patched(0, {'D', 'C', 'T', 'X'}),
       "CTextureManager_DecodeDCTZ\\.cpp\\([0-9]+\\): Textures/t\\.DCTZ: Not a DCTZ\n"},
      {"version", patched(4, {0x01, 0x01}),
       "CTextureManager_DecodeDCTZ\\.cpp\\([0-9]+\\): Textures/t\\.DCTZ: Unsupported version"},
      {"zero width", patched(6, {0, 0}), "Textures/t\\.DCTZ: bad DCTZ size 0x16"},
      {"width 24", patched(6, {24, 0}), "Textures/t\\.DCTZ: bad DCTZ size 24x16"},
      {"height 8", patched(8, {8, 0}), "Textures/t\\.DCTZ: bad DCTZ size 32x8"},
      {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 7), "Textures/t\\.DCTZ: damaged DCTZ header"},
      {"stream cut", std::vector<uint8_t>(good.begin(), good.end() - 20), "Textures/t\\.DCTZ: damaged DCTZ stream"},
      {"stream damaged", patched(12, {0xFF, 0xFF, 0xFF, 0xFF}), "Textures/t\\.DCTZ: damaged DCTZ stream"},
      {"far too short", patched(6, {0x00, 0x10, 0x00, 0x10}),
       "Textures/t\\.DCTZ: damaged DCTZ stream \\(too short for 4096x4096\\)"},
      {"planes missing", FileFromStream(32, 16, std::vector<uint8_t>(128 + 512)),
       "Textures/t\\.DCTZ: damaged DCTZ stream \\(it ends early\\)"},
  };
  // In "far too short", width and height are both patched to 0x1000 = 4096, far more than the
  // stream holds; "planes missing" carries the tables and the Y plane only.
  for (const Case& c : kCases) {
    EXPECT_EXIT(DecodeDctz(c.file), testing::ExitedWithCode(1), c.message) << c.name;
  }
}

TEST(DctzDecodeDeathTest, StreamsThatDontHoldExactlyThePlanesAreFatal) {
  // A 32 x 16 texture needs 128 bytes of tables and 1280 bytes of planes.
  const std::vector<uint8_t> planes(128 + 1280, 60);
  const std::vector<uint8_t> whole = FileFromStream(32, 16, planes);
  std::vector<uint8_t> longer = planes, shorter = planes;
  longer.push_back(60);
  shorter.pop_back();
  const struct {
    const char* name;
    std::vector<uint8_t> file;
  } kCases[] = {
      {"stream cut short", std::vector<uint8_t>(whole.begin(), whole.begin() + 14)},
      {"a byte past the planes", FileFromStream(32, 16, longer)},
      {"a byte short of the planes", FileFromStream(32, 16, shorter)},
  };
  for (const auto& c : kCases) {
    EXPECT_EXIT(DecodeDctz(c.file), testing::ExitedWithCode(1),
                "CTextureManager_DecodeDCTZ\\.cpp\\([0-9]+\\): Textures/t\\.DCTZ: damaged DCTZ stream")
        << c.name;
  }
  // The unchanged stream still decodes, so the failures above come from the stream length alone.
  EXPECT_EQ(DecodeDctz(whole).nWidth, 32);
}
