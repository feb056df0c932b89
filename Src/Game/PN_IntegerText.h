#pragma once

#include <cstdint>

#include "Fulcra/Core/CStr.h"

namespace Pannato {

// A whole number written into a phrase of the dictionary: the phrase is a printf format, and
// only one that converts exactly one int is given to printf, so that a translated phrase
// cannot read arguments that are not there. The money, goal and number-form texts build on it.

// A float as the nearest int, clamped into the ints first (NaN is 0).
int32_t RoundToInt(float value);

// Past the flags and the width of a conversion (the text after its "%"): where its letter stands.
const char* SkipFlagsAndWidth(const char* conversion);

// Whether the text, taken as a printf format, converts exactly one int: one "%d" or "%i"
// (flags and a width allowed) and otherwise only "%%".
bool IsSingleIntegerFormat(const char* format);

// The phrase formatted with the value when it is a single-int format; else the phrase as it
// stands, and false.
bool FormatSingleInteger(SCharBuf text, const char* phrase, int32_t value);

}  // namespace Pannato
