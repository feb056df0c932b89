#pragma once

#include <cstdint>

// How a character takes part in line breaking.
enum ETextBreakClass : uint8_t {
  BREAK_ORDINARY = 0,
  BREAK_SPACE = 1,
  BREAK_NOT_AT_END = 2,    // may not end a line: opening brackets, currency signs
  BREAK_NOT_AT_START = 3,  // may not begin a line: closing brackets, punctuation, small kana
};

ETextBreakClass GetTextBreakClass(uint32_t code);
