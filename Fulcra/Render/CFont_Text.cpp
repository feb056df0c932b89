// Text decoding and line layout, shared by GetTextSize and Printf.
#include <algorithm>
#include <cstring>
#include <memory>

#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/TextBreakClasses.h"
#include "Fulcra/Render/TextLayout.h"

namespace {

// Colour changes and colour restores take no part in breaking: the class of the token
// before them still counts.
const uint8_t kClassTransparent = 0xFF;

bool IsControl(const STextToken& token, uint8_t byte) { return token.nKind == TOKEN_CONTROL && token.nValue == byte; }
bool IsLineBreak(const STextToken& token) { return IsControl(token, TEXT_LINE_FEED) || IsControl(token, TEXT_CARRIAGE_RETURN); }

// The number of bytes of the UTF-8 sequence a lead byte starts; 0 for any other byte.
uint32_t SequenceLength(uint8_t lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// The code point of a whole sequence at text, or 0 when the text ends or a continuation
// byte is missing first.
uint32_t DecodeSequence(const uint8_t* text, size_t available) {
  const uint32_t length = SequenceLength(text[0]);
  if (length == 0 || length > available) return 0;
  uint32_t code = text[0] & (0x7F >> length);
  for (uint32_t i = 1; i < length; ++i) {
    if ((text[i] & 0xC0) != 0x80) return 0;
    code = code << 6 | (text[i] & 0x3F);
  }
  return code;
}

}  // namespace

STextLayout& GetThreadTextLayout() {
  thread_local std::unique_ptr<STextLayout> layout;
  if (!layout) layout = std::make_unique<STextLayout>();
  return *layout;
}

void CFont::GetTextSize(const char* text, uint32_t length, float* width, float* height) {
  LayOut(text, length, GetThreadTextLayout());
  if (width) *width = m_textBox.fRight - m_textBox.fLeft;
  if (height) *height = m_textBox.fBottom - m_textBox.fTop;
}

void CFont::LayOut(const char* text, uint32_t length, STextLayout& layout) {
  Decode(text, length, layout.tokens);
  layout.nLineCount = BreakLines(layout);
  MakeTextBox(layout);
}

// Reads no further than the terminator, the given length or 4095 bytes, whichever comes
// first: a colour or icon byte without its values ends the text there.
void CFont::Decode(const char* text, uint32_t length, STextToken* tokens) const {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
  const size_t size = strnlen(text, length ? std::min(length, STextLayout::kMaxTokens) : STextLayout::kMaxTokens);
  uint32_t count = 0;
  for (size_t i = 0; i < size;) {
    const uint8_t byte = bytes[i];
    STextToken& token = tokens[count];
    token = {TOKEN_CONTROL, 0, 0, 0, byte};
    if (byte == TEXT_COLOR) {
      if (size - i < 4) break;
      token = {TOKEN_COLOR, bytes[i + 1], bytes[i + 2], bytes[i + 3], 0};
      i += 4;
    } else if (byte == TEXT_ICON) {
      if (size - i < 2) break;
      token = {TOKEN_ICON, 0, 0, 0, bytes[i + 1]};
      i += 2;
    } else if (byte > 32 && byte < 127) {
      const uint32_t glyph = FindGlyph(byte);
      if (glyph != kNoGlyph) token = {TOKEN_GLYPH, 0, 0, 0, glyph};
      ++i;
    } else if (const uint32_t code = byte > 127 ? DecodeSequence(bytes + i, size - i) : 0) {
      const uint32_t glyph = FindGlyph(code);
      if (glyph != kNoGlyph) token = {TOKEN_GLYPH, 0, 0, 0, glyph};
      i += SequenceLength(byte);
    } else {
      ++i;
    }
    ++count;
  }
  tokens[count] = {TOKEN_END, 0, 0, 0, 0};
}

float CFont::SpaceStep() const {
  const float step = (m_bMonospace ? m_fAverageCapitalWidth : m_glyphs[m_nSpaceGlyph].fAdvance) * m_fScaleX;
  return m_bHalfSpace ? step / 2 : step;
}

float CFont::GlyphCell(const SFontGlyph& glyph) const {
  return (m_bMonospace ? m_fAverageCapitalWidth : glyph.fAdvance) * m_fScaleX;
}

bool CFont::IsSpaceToken(const STextToken& token) const {
  return IsControl(token, TEXT_SPACE) || (token.nKind == TOKEN_GLYPH && m_glyphs[token.nValue].nCode == TEXT_SPACE);
}

float CFont::TokenWidth(const STextToken& token) const {
  switch (token.nKind) {
    case TOKEN_GLYPH:
      return IsSpaceToken(token) ? SpaceStep() : GlyphCell(m_glyphs[token.nValue]);
    case TOKEN_CONTROL:
      return IsLineBreak(token) || token.nValue == TEXT_RESTORE_COLOR ? 0 : SpaceStep();
    case TOKEN_ICON:
      return IconSize(token.nValue).fWidth;
    default:
      return 0;
  }
}

uint8_t CFont::BreakClass(const STextToken& token) const {
  if (token.nKind == TOKEN_GLYPH) return m_glyphs[token.nValue].nBreakClass;
  if (token.nKind == TOKEN_COLOR || IsControl(token, TEXT_RESTORE_COLOR)) return kClassTransparent;
  if (IsControl(token, TEXT_SPACE)) return BREAK_SPACE;
  if (IsControl(token, TEXT_NO_BREAK)) return BREAK_NOT_AT_END;
  return BREAK_ORDINARY;
}

// Lines break at the last opportunity before the line passes the available width: after a
// space, or, unless only spaces break, before a glyph that may begin a line when the token
// before it may end one. A line without an opportunity runs on. Spaces after a break are
// skipped; a carriage return and a line feed together are one break.
uint32_t CFont::BreakLines(STextLayout& layout) const {
  const STextToken* tokens = layout.tokens;
  const float available = m_fWrapWidth - m_fRightOverhang * m_fScaleX;
  uint32_t lineCount = 0;
  uint32_t i = 0;
  while (lineCount < STextLayout::kMaxLines) {
    STextLine& line = layout.lines[lineCount++];
    line = {i, 0, 0, false};
    uint32_t breakAt = 0;
    float widthAtBreak = 0;
    uint8_t previousClass = BREAK_ORDINARY;
    for (;; ++i) {
      const STextToken& token = tokens[i];
      if (token.nKind == TOKEN_END) {
        line.nCount = i - line.nFirst;
        return lineCount;
      }
      if (IsLineBreak(token)) {
        line.nCount = i - line.nFirst;
        line.bLineBreak = true;
        const STextToken& next = tokens[i + 1];
        i += IsLineBreak(next) && next.nValue != token.nValue ? 2 : 1;
        break;
      }
      const uint8_t breakClass = BreakClass(token);
      if (!m_bBreakAtSpacesOnly && token.nKind == TOKEN_GLYPH && breakClass != BREAK_NOT_AT_START &&
          previousClass != BREAK_NOT_AT_END && i > line.nFirst) {
        breakAt = i;
        widthAtBreak = line.fWidth;
      }
      line.fWidth += TokenWidth(token);
      if (breakClass != kClassTransparent) previousClass = breakClass;
      if (IsSpaceToken(token)) {
        breakAt = i + 1;
        widthAtBreak = line.fWidth;
      } else if (line.fWidth > available && breakAt > line.nFirst) {
        line.nCount = breakAt - line.nFirst;
        line.fWidth = widthAtBreak;
        i = breakAt;
        while (IsSpaceToken(tokens[i])) ++i;
        break;
      }
    }
  }
  return lineCount;
}

void CFont::MakeTextBox(const STextLayout& layout) {
  float widest = 0;
  for (uint32_t i = 0; i < layout.nLineCount; ++i) widest = std::max(widest, layout.lines[i].fWidth);
  const float width = widest + m_fRightOverhang * m_fScaleX;
  const float height = float(layout.nLineCount) * GetLineStep() + m_fDescent * m_fScaleY;
  m_textBox.fLeft = m_fPenX - AlignmentShare(m_nAlignX, width);
  m_textBox.fTop = m_fPenY - AlignmentShare(m_nAlignY, height);
  m_textBox.fRight = m_textBox.fLeft + width;
  m_textBox.fBottom = m_textBox.fTop + height;
}
