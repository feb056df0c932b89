#pragma once

#include <cstdint>

// Numbers written in content texts: the decimal number at the start of a text (after blanks),
// or 0 when the text starts with none. Hexadecimal, infinity and NaN forms are no numbers
// here, and values beyond the type's range give its largest value of that sign.
int32_t ReadDecimalInt(const char* text);
float ReadDecimalFloat(const char* text);
