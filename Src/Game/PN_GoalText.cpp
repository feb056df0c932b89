#include "Src/Game/PN_GoalText.h"

#include <cmath>
#include <cstring>

#include "Fulcra/Core/Error.h"
#include "Src/Game/PN_MoneyText.h"

namespace Pannato {

namespace {

// The largest floats that convert to an int without overflow.
constexpr float kIntMax = 2147483520.0f;
constexpr float kIntMin = -2147483648.0f;

bool s_bBadGoalReported = false;

}  // namespace

int32_t RoundToInt(float value) {
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::lround(std::fmin(std::fmax(value, kIntMin), kIntMax)));
}

bool IsSingleIntegerFormat(const char* format) {
  int conversions = 0;
  for (const char* c = format; *c; ++c) {
    if (*c != '%') continue;
    ++c;
    if (*c == '%') continue;
    c += strspn(c, "-+ #0");
    c += strspn(c, "0123456789");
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

void FormatGoalText(SCharBuf text, const char* phrase, const char* moneyFormat, float goal) {
  if (FormatMoneyPhrase(text, phrase, moneyFormat, RoundToInt(goal))) return;
  ASSERT(s_bBadGoalReported, "the phrase GOAL_FOR_TODAY is no format of one integer: %s", phrase);
  s_bBadGoalReported = true;
}

}  // namespace Pannato
