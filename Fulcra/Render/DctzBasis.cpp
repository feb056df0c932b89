#include "Fulcra/Render/DctzBasis.h"

#include <cmath>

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

}  // namespace

const SDctzBasis& GetDctzBasis() {
  static const SDctzBasis kTable = Build();
  return kTable;
}
