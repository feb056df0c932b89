#pragma once

#include <cstdint>

#include "Fulcra/Core/CStr.h"

namespace Pannato {

// A float as the nearest int, clamped into the ints first (NaN is 0).
int32_t RoundToInt(float value);

// Whether the text, taken as a printf format, converts exactly one int: one "%d" or "%i"
// (flags and a width allowed) and otherwise only "%%".
bool IsSingleIntegerFormat(const char* format);

// The phrase formatted with the value when it is a single-int format; else the phrase as it
// stands, and false.
bool FormatSingleInteger(SCharBuf text, const char* phrase, int32_t value);

// The day's goal in the words of the phrase "GOAL_FOR_TODAY", the money rounded to an int and
// written in the money format where the phrase's "%d" stands. A phrase that is no single-int
// format shows as it stands; the first such phrase is reported.
void FormatGoalText(SCharBuf text, const char* phrase, const char* moneyFormat, float goal);

}  // namespace Pannato
