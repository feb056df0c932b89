#include "Src/Game/PN_GoalText.h"

#include <cmath>

#include "Fulcra/Core/Error.h"
#include "Src/Game/PN_IntegerText.h"
#include "Src/Game/PN_MoneyText.h"

namespace Pannato {

namespace {

bool s_bBadGoalReported = false;

}  // namespace

// A float's ceiling is a whole float, which the rounding to an int keeps as it is.
int32_t LeastWinningMoney(float goal) { return RoundToInt(std::ceil(goal)); }

void FormatGoalText(SCharBuf text, const char* phrase, const char* moneyFormat, float goal) {
  if (FormatMoneyPhrase(text, phrase, moneyFormat, LeastWinningMoney(goal)) || s_bBadGoalReported) return;
  // A dictionary's fault, which the day survives: it is told once, not every day.
  REPORT("the phrase GOAL_FOR_TODAY is no format of one integer: %s", phrase);
  s_bBadGoalReported = true;
}

}  // namespace Pannato
