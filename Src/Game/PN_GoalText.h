#pragma once

#include <cstdint>

#include "Fulcra/Core/CStr.h"

namespace Pannato {

// The least whole sum of money that reaches the goal: money changes by whole coins and a day
// is won when its money is not below the goal, so this sum wins and one coin less loses. A goal
// past the largest int a float holds gives that int; one that is no number gives 0.
int32_t LeastWinningMoney(float goal);

// The day's goal in the words of the phrase "GOAL_FOR_TODAY": the least winning sum written in
// the money format where the phrase's "%d" stands. A phrase that is no single-int format shows
// as it stands; the first such phrase is reported.
void FormatGoalText(SCharBuf text, const char* phrase, const char* moneyFormat, float goal);

}  // namespace Pannato
