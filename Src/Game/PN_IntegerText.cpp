/*
 * Turns a float into an int and writes an int into a dictionary phrase, handing the phrase to
 * printf only when it is a format with exactly one int conversion.
 */
#include "Src/Game/PN_IntegerText.h"

#include <cmath>
#include <cstring>

namespace Pannato {

namespace {

// The largest floats that convert to an int without overflow.
constexpr float kIntMax = 2147483520.0f;
constexpr float kIntMin = -2147483648.0f;

}  // namespace

int32_t RoundToInt(float value) {
  if (std::isnan(value)) return 0;
  // NaN is caught first because it would fall through the clamp unchanged. After clamping, lround
  // rounds halves away from zero: 2.5f gives 3, -2.5f gives -3, and 3e9f becomes 2147483520.
  return static_cast<int32_t>(std::lround(std::fmin(std::fmax(value, kIntMin), kIntMax)));
}

const char* SkipFlagsAndWidth(const char* conversion) {
  conversion += std::strspn(conversion, "-+ #0");
  return conversion + std::strspn(conversion, "0123456789");
}

bool IsSingleIntegerFormat(const char* format) {
  int conversions = 0;
  for (const char* c = format; *c; ++c) {
    if (*c != '%') continue;
    // A "%" at the very end moves onto the terminating zero. No flags, width or letter follow
    // there, so the check below returns false and the loop never reads past the text.
    ++c;
    if (*c == '%') continue;
    c = SkipFlagsAndWidth(c);
    // A length or precision before the letter also fails here, so "%ld" and "%.2d" are refused.
    if (*c != 'd' && *c != 'i') return false;
    ++conversions;
  }
  return conversions == 1;
}

bool FormatSingleInteger(SCharBuf text, const char* phrase, int32_t value) {
  if (!IsSingleIntegerFormat(phrase)) {
    text.Format("%s", phrase);
    return false;
  }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
  text.Format(phrase, value);
#pragma GCC diagnostic pop
  return true;
}

}  // namespace Pannato
