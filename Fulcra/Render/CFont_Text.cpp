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
bool IsLineBreak(const STextToken& token) {
  return IsControl(token, TEXT_LINE_FEED) || IsControl(token, TEXT_CARRIAGE_RETURN);
}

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
  if (width) *width = m_TextBox.fRight - m_TextBox.fLeft;
  if (height) *height = m_TextBox.fBottom - m_TextBox.fTop;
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
  // A code point the font lacks stands as its first byte.
  const auto codeToken = [this](uint32_t code, uint8_t lead) {
    const uint32_t glyph = FindGlyph(code);
    return glyph == kNoGlyph ? STextToken{TOKEN_CONTROL, 0, 0, 0, lead} : STextToken{TOKEN_GLYPH, 0, 0, 0, glyph};
  };
  uint32_t count = 0;
  for (size_t i = 0; i < size; ++count) {
    const uint8_t byte = bytes[i];
    STextToken& token = tokens[count];
    if (byte == TEXT_COLOR) {
      if (size - i < 4) break;
      token = {TOKEN_COLOR, bytes[i + 1], bytes[i + 2], bytes[i + 3], 0};
      i += 4;
    } else if (byte == TEXT_ICON) {
      if (size - i < 2) break;
      token = {TOKEN_ICON, 0, 0, 0, bytes[i + 1]};
      i += 2;
    } else if (byte > TEXT_SPACE && byte < 127) {
      token = codeToken(byte, byte);
      ++i;
    } else if (const uint32_t code = DecodeSequence(bytes + i, size - i)) {
      token = codeToken(code, byte);
      i += SequenceLength(byte);
    } else {
      token = {TOKEN_CONTROL, 0, 0, 0, byte};
      ++i;
    }
  }
  tokens[count] = {TOKEN_END, 0, 0, 0, 0};
}

float CFont::SpaceStep() const {
  const float step = (m_bMonospace ? m_fAverageCapitalWidth : m_aGlyphs[m_nSpaceGlyph].fAdvance) * m_fScaleX;
  return m_bHalfSpace ? step / 2 : step;
}

float CFont::GlyphCell(const SFontGlyph& glyph) const {
  return (m_bMonospace ? m_fAverageCapitalWidth : glyph.fAdvance) * m_fScaleX;
}

bool CFont::IsSpaceToken(const STextToken& token) const {
  return IsControl(token, TEXT_SPACE) || (token.nKind == TOKEN_GLYPH && m_aGlyphs[token.nValue].nCode == TEXT_SPACE);
}

float CFont::TokenWidth(const STextToken& token) const {
  switch (token.nKind) {
    case TOKEN_GLYPH:
      return IsSpaceToken(token) ? SpaceStep() : GlyphCell(m_aGlyphs[token.nValue]);
    case TOKEN_CONTROL:
      return IsLineBreak(token) || token.nValue == TEXT_RESTORE_COLOR ? 0 : SpaceStep();
    case TOKEN_ICON:
      return IconSize(token.nValue).fWidth;
    default:
      return 0;
  }
}

uint8_t CFont::BreakClass(const STextToken& token) const {
  if (token.nKind == TOKEN_GLYPH) return m_aGlyphs[token.nValue].nBreakClass;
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
  m_TextBox.fLeft = m_fPenX - AlignmentShare(m_nAlignX, width);
  m_TextBox.fTop = m_fPenY - AlignmentShare(m_nAlignY, height);
  m_TextBox.fRight = m_TextBox.fLeft + width;
  m_TextBox.fBottom = m_TextBox.fTop + height;
}
