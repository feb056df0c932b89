#pragma once

#include <cstdint>

// The bytes of text that aren't glyphs.
enum ETextControl : uint8_t {
  TEXT_COLOR = 2,          // followed by red, green, blue
  TEXT_RESTORE_COLOR = 3,  // back to the colours before the last colour change
  TEXT_ICON = 4,           // followed by the icon slot
  TEXT_NO_BREAK = 5,       // a space that holds the next glyph on its line
  TEXT_LINE_FEED = 10,
  TEXT_CARRIAGE_RETURN = 13,
  TEXT_SPACE = 32,
};

enum ETextTokenKind : uint8_t {
  TOKEN_GLYPH,    // value: glyph index
  TOKEN_CONTROL,  // value: the byte (a control byte, or the lead byte of a code point the font lacks)
  TOKEN_COLOR,    // red, green, blue
  TOKEN_ICON,     // value: slot
  TOKEN_END,
};

struct STextToken {
  uint8_t nKind;
  uint8_t nRed;
  uint8_t nGreen;
  uint8_t nBlue;
  uint32_t nValue;
};

struct STextLine {
  uint32_t nFirst;  // token
  uint32_t nCount;
  float fWidth;     // scaled units
  bool bLineBreak;  // ended by a line feed or carriage return
};

// A text decoded and laid out: at most 4095 tokens before the end token, at most 256 lines.
struct STextLayout {
  static constexpr uint32_t kMaxTokens = 4095;
  static constexpr uint32_t kMaxLines = 256;

  STextToken tokens[kMaxTokens + 1];
  STextLine lines[kMaxLines];
  uint32_t nLineCount;
};

// The calling thread's own layout: the main thread and the loading thread lay out text at
// the same time, so no two threads share one.
STextLayout& GetThreadTextLayout();

// How far a box of that size moves back from the pen for an alignment: 0 start, 1 centre,
// 2 end.
inline float AlignmentShare(int alignment, float size) {
  if (alignment == 1) return size / 2;
  return alignment == 2 ? size : 0;
}
