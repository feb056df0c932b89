#pragma once

#include "Fulcra/Core/CStr.h"

namespace Pannato {

// The day's goal in the words of the phrase "GOAL_FOR_TODAY", the money rounded to an int and
// written in the money format where the phrase's "%d" stands. A phrase that is no single-int
// format shows as it stands; the first such phrase is reported.
void FormatGoalText(SCharBuf text, const char* phrase, const char* moneyFormat, float goal);

}  // namespace Pannato
