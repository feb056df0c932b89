#include "Fulcra/Core/DecimalText.h"

#include <locale.h>

#include <cctype>
#include <cfloat>
#include <cstdlib>

namespace {

locale_t CLocale() {
  static locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

const char* SkipBlanks(const char* text) {
  while (isspace(static_cast<unsigned char>(*text))) ++text;
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a decimal number starts here: a sign, then a digit or a point and a digit, and not
// the "0x" of a hexadecimal one.
bool StartsDecimal(const char* text) {
  if (*text == '+' || *text == '-') ++text;
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return false;
  return IsDigit(text[0]) || (text[0] == '.' && IsDigit(text[1]));
}

}  // namespace

int32_t ReadDecimalInt(const char* text) {
  text = SkipBlanks(text);
  const char* digits = *text == '+' || *text == '-' ? text + 1 : text;
  if (!IsDigit(*digits)) return 0;
  const long long value = strtoll(text, nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

float ReadDecimalFloat(const char* text) {
  text = SkipBlanks(text);
  if (!StartsDecimal(text)) return 0.0f;
  const double value = strtod_l(text, nullptr, CLocale());
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}
