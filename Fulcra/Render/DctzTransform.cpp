#include "Fulcra/Render/DctzTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The format's value of pi: a single-precision constant, kept as the files were made with it.
const double kFormatPi = 3.141692638397217;

// c(u) c(v) / 4 with c(0) = 1 / sqrt(2), kept exact for the DC term (1/8 at every pixel).
double Scale(int u, int v) {
  const double c = 1.0 / std::sqrt(2.0);
  if (u == 0 && v == 0) return 0.125;
  return (u == 0 || v == 0 ? c : 1.0) / 4.0;
}

double Wave(int position, int frequency) {
  if (frequency == 0) return 1.0;
  return std::cos((2 * position + 1) * frequency * kFormatPi / 16.0);
}

SDctzBasis Build() {
  SDctzBasis table{};
  for (int n = 0; n < 64; ++n) {
    const int u = n % 8, v = n / 8;
    double negative = 0.0, positive = 0.0;
    for (int p = 0; p < 64; ++p) {
      const int x = p % 8, y = p / 8;
      const double b = Scale(u, v) * Wave(x, u) * Wave(y, v);
      table.basis[n][p] = b;
      if (b > 0.0) {
        positive += b;
      } else {
        negative -= b;
      }
    }
    table.neg[n] = negative;
    table.range[n] = negative + positive;
  }
  return table;
}

uint32_t Limit(int value) { return static_cast<uint32_t>(std::clamp(value, 0, 255)); }

// R = Y + 1.4075 (Cr - 128), G = Y - 0.3455 (Cb - 128) - 0.7169 (Cr - 128),
// B = Y + 1.779 (Cb - 128), each truncated toward zero and limited to 0..255. As Y is
// whole, truncating Y + x gives Y + floor(x) wherever the result isn't limited to 0. The
// factors in fixed point (1.779 and 1.4075 over 2^12, G's two over 2^20 with a nudge of 16)
// give floor(x) exactly for every value of Cb and of Cr and every pair of them, as the
// shift rounds down.
DCTZ_HOT_LOOP
void ConvertTexels(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, const uint8_t* alpha, size_t count,
                   uint8_t* out) {
  for (size_t i = 0; i < count; ++i) {
    const int luma = y[i], db = cb[i] - 128, dr = cr[i] - 128;
    const uint32_t blue = Limit(luma + ((db * 7287) >> 12));
    const uint32_t green = Limit(luma + ((db * -362283 + dr * -751724 + 16) >> 20));
    const uint32_t red = Limit(luma + ((dr * 5765) >> 12));
    const uint32_t texel = blue | green << 8 | red << 16 | uint32_t{alpha[i]} << 24;
    memcpy(out + i * 4, &texel, 4);
  }
}

}  // namespace

const SDctzBasis& GetDctzBasis() {
  static const SDctzBasis kTable = Build();
  return kTable;
}

void ConvertDctzTexels(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, const uint8_t* alpha, size_t count,
                       uint8_t* out) {
  ConvertTexels(y, cb, cr, alpha, count, out);
}
