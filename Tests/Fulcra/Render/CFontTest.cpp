/*
 * Exercises CFont without a device. The tests cover how metrics come out of font files of each
 * version, glyph lookup, decoding of UTF-8 and control bytes into layout tokens, line breaking,
 * text size and alignment, and the quads that Printf puts in its batch. Fonts come from MadeFont,
 * OldGlyphs, RasterizeFont or the DejaVu test font through LoadFontFile. GetTextSize and Printf
 * both fill the thread's text layout, which Lines and Tokens read back at once, since the next
 * such call overwrites it. Quads reads each group of four batch vertices as one rectangle with its
 * top and bottom colours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fulcra/Math/Color.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/TextBreakClasses.h"
#include "Fulcra/Render/TextLayout.h"
#include "Support/VfsFolder.h"
#include "Tests/Fulcra/Render/FontTestFonts.h"

namespace {

// Encodes a code below 0x10000 in one to three UTF-8 bytes. For example, 0xE9 gives C3 A9 and
// 0x20AC gives E2 82 AC.
std::string Utf8(uint32_t code) {
  std::string out;
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | code >> 6);
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xE0 | code >> 12);
    out += char(0x80 | (code >> 6 & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
  return out;
}

// The text of each line of the last layout: glyphs as their characters, spaces as spaces.
std::vector<std::string> Lines(const CFont& font) {
  // This is the layout left by the last GetTextSize or Printf on this thread, not one owned by
  // this font.
  const STextLayout& layout = GetThreadTextLayout();
  std::vector<std::string> lines;
  for (uint32_t l = 0; l < layout.nLineCount; ++l) {
    std::string text;
    const STextLine& line = layout.lines[l];
    for (uint32_t t = line.nFirst; t < line.nFirst + line.nCount; ++t) {
      const STextToken& token = layout.tokens[t];
      // Glyph tokens turn back into their characters through nCode, and control tokens keep their
      // byte, so breaks, tabs and 0x05 appear as those bytes. Colour and icon tokens leave nothing
      // in the text.
      if (token.nKind == TOKEN_GLYPH) text += Utf8(font.GetGlyph(token.nValue).nCode);
      if (token.nKind == TOKEN_CONTROL) text += char(token.nValue);
    }
    lines.push_back(text);
  }
  return lines;
}

std::vector<std::string> LayOut(CFont& font, const std::string& text) {
  // A length of 0 reads to the end of the string, and the null outputs mean the call is made only
  // for the layout it leaves.
  font.GetTextSize(text.c_str(), 0, nullptr, nullptr);
  return Lines(font);
}

// An all-space string gives "", because npos + 1 wraps to 0.
std::string Trimmed(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// Width in scaled units of a text of glyphs only, as the layout adds it up.
float Advances(const CFont& font, const std::string& text, float scale = 0.25f) {
  float width = 0;
  // Each char is cast to uint8_t and looked up alone, so only single-byte texts add up right. The
  // default scale of 0.25 is the one the tests that don't call SetScale rely on.
  for (char c : text) width += font.GetGlyph(font.FindGlyph(uint8_t(c))).fAdvance * scale;
  return width;
}

struct SToken {
  uint8_t nKind;
  uint32_t nValue;
  // The defaulted comparison lets EXPECT_EQ compare whole token vectors.
  bool operator==(const SToken&) const = default;
};

std::vector<SToken> Tokens(CFont& font, const std::string& text, uint32_t length = 0) {
  font.GetTextSize(text.c_str(), length, nullptr, nullptr);
  std::vector<SToken> tokens;
  // Reads up to the TOKEN_END entry. A colour is packed as 0xRRGGBB so one number compares; for
  // example, 0x02 0x10 0x20 0x30 gives 0x102030.
  for (const STextToken* t = GetThreadTextLayout().tokens; t->nKind != TOKEN_END; ++t) {
    tokens.push_back(
        {t->nKind, t->nKind == TOKEN_COLOR ? uint32_t(t->nRed << 16 | t->nGreen << 8 | t->nBlue) : t->nValue});
  }
  return tokens;
}

class CFontDejaVu : public testing::Test {
 protected:
  // Each test loads its own font, so settings such as wrap width or scale don't carry from one
  // test to the next.
  std::unique_ptr<CFont> m_pFont = LoadFontFile(DejaVuFont().file);
  CFont& Font() { return *m_pFont; }
  SToken Glyph(uint32_t code) { return {TOKEN_GLYPH, Font().FindGlyph(code)}; }
};

}  // namespace

TEST(CFontMetrics, OffsetsStartAtZeroAndHeightsComeFromTheGlyphs) {
  // The smallest offsets are -4 (x) and -2 (y); the lowest bottom is 58, so the glyphs span 60.
  const std::vector<SFontFileGlyph> glyphs = {
      {'A', 0, 0, 40, 48, -4, 8, 44}, {'B', 0, 0, 20, 60, 2, -2, 30}, {' ', 0, 0, 0, 0, 0, 0, 16}};
  // The stored line height of 50 is used because the version 0x0201 is past 0x0102, as the next
  // test shows.
  const auto font = LoadFontFile(MadeFont(glyphs, 0x0201, 50));
  EXPECT_FLOAT_EQ(font->GetGlyphHeight(), 60);
  EXPECT_FLOAT_EQ(font->GetLineHeight(), 50);
  // The descent is the glyph height of 60 less the line height of 50.
  EXPECT_FLOAT_EQ(font->GetDescent(), 10);
  EXPECT_FLOAT_EQ(font->GetRightOverhang(), -4);  // largest (w + ox - adv) = -8, less the smallest ox
  const SFontGlyph& a = font->GetGlyph(font->FindGlyph('A'));
  EXPECT_FLOAT_EQ(a.fOffsetX, 0);
  // A's y offset of 8 less the smallest, -2, gives 10, and its bottom is 10 + 48 = 58, hence the
  // fractions 10/60 and 58/60.
  EXPECT_FLOAT_EQ(a.fOffsetY, 10);
  EXPECT_FLOAT_EQ(a.fTopFraction, 10.0f / 60);
  EXPECT_FLOAT_EQ(a.fBottomFraction, 58.0f / 60);
  const SFontGlyph& b = font->GetGlyph(font->FindGlyph('B'));
  // B's x offset of 2 less the smallest, -4, gives 6.
  EXPECT_FLOAT_EQ(b.fOffsetX, 6);
  EXPECT_FLOAT_EQ(b.fTopFraction, 0);
  EXPECT_FLOAT_EQ(b.fBottomFraction, 1);
  EXPECT_FLOAT_EQ(font->GetAverageCapitalWidth(), 16);  // one glyph in the range 2..2: its advance alone
  // The space stands third in the file, and a 2.01 file keeps its own order, so its index is 2.
  EXPECT_EQ(font->GetSpaceGlyph(), 2u);
}

TEST(CFontMetrics, LineHeightIsStoredFrom102AndMeasuredBefore) {
  std::vector<SFontFileGlyph> glyphs = OldGlyphs();
  glyphs[10].fOffsetY = -4;
  glyphs[10].fHeight = 20;  // spans -4..16
  const struct {
    uint16_t version;
    float lineHeight;
  } kCases[] = {{0x0100, 20}, {0x0101, 20}, {0x0102, 14}, {0x0200, 14}};
  for (const auto& c : kCases) {
    const auto font = LoadFontFile(MadeFont(glyphs, c.version, 14));
    EXPECT_FLOAT_EQ(font->GetLineHeight(), c.lineHeight) << std::hex << c.version;
    EXPECT_FLOAT_EQ(font->GetDescent(), 20 - c.lineHeight) << std::hex << c.version;
  }
}

TEST(CFontMetrics, AverageCapitalWidthTakesTheCapitalsOfAnOldFile) {
  // Advances 40 for A..Z and 8 for every other glyph: the 26 capitals are summed and divided
  // by 25, whichever glyphs the sort by low byte puts at 33..58.
  std::vector<SFontFileGlyph> glyphs = OldGlyphs();
  for (SFontFileGlyph& glyph : glyphs) glyph.fAdvance = glyph.nCode >= 'A' && glyph.nCode <= 'Z' ? 40 : 8;
  // 26 capitals of advance 40 sum to 1040, and 1040 / 25 = 41.6.
  EXPECT_FLOAT_EQ(LoadFontFile(MadeFont(glyphs, 0x0101))->GetAverageCapitalWidth(), 41.6f);
}

TEST(CFontMetrics, AverageCapitalWidthTakesGlyphs33To58OfANewFile) {
  // A 2.01 file keeps its own order: A..Z stand first here, glyphs 33..58 are others.
  std::vector<SFontFileGlyph> glyphs;
  for (uint32_t i = 0; i < 60; ++i) {
    // From index 26 on the codes run 0x11A to 0x13B with advance 8, so all 26 glyphs from 33 to 58
    // count 8: 208 / 25 = 8.32.
    const uint32_t code = i < 26 ? 'A' + i : 0x100 + i;
    glyphs.push_back({code, 0, 0, 4, 4, 0, 0, i < 26 ? 40.0f : 8.0f});
  }
  EXPECT_FLOAT_EQ(LoadFontFile(MadeFont(glyphs))->GetAverageCapitalWidth(), 26 * 8 / 25.0f);
}

TEST(CFontGlyphs, Version100MapsTheWindows1252Bytes) {
  SFontRasterOptions options;
  options.nPixelSize = 10;
  options.nVersion = 0x0100;
  const SFontFile file = RasterizeFont(options).file;
  const auto font = LoadFontFile(file);
  // A 1.00 file holds one glyph for each byte from 32 to 255, so the glyph for byte b is file
  // entry b - 32.
  ASSERT_EQ(font->GetGlyphCount(), 224u);
  const struct {
    uint8_t byte;
    uint32_t code;
  } kCases[] = {{'A', 'A'}, {0x80, 0x20AC}, {0x81, 0x81}, {0x8D, 0x8D}, {0x9F, 0x178}, {0xA0, 0xA0}, {0xFF, 0xFF}};
  for (const auto& c : kCases) {
    const uint32_t index = font->FindGlyph(c.code);
    ASSERT_NE(index, CFont::kNoGlyph) << std::hex << c.code;
    EXPECT_EQ(font->GetGlyph(index).fX0, file.glyphs[c.byte - 32].fX) << std::hex << c.code;
    EXPECT_EQ(font->GetGlyph(index).fY0, file.glyphs[c.byte - 32].fY) << std::hex << c.code;
  }
  // Byte 0x80's glyph now answers to U+20AC, so the code 0x80 itself finds nothing.
  EXPECT_EQ(font->FindGlyph(0x80), CFont::kNoGlyph);
  // The bucket of low byte 0xAC holds the euro sign (U+20AC) and the not sign (U+00AC).
  EXPECT_NE(font->FindGlyph(0xAC), font->FindGlyph(0x20AC));
}

TEST(CFontGlyphs, WithoutASpaceGlyphSpacesTakeGlyphZerosAdvance) {
  SFontRasterOptions options;
  options.codes = {'m', 'i', 'l'};
  const auto font = LoadFontFile(RasterizeFont(options).file);
  ASSERT_EQ(font->FindGlyph(' '), CFont::kNoGlyph);
  ASSERT_EQ(font->GetSpaceGlyph(), 0u);
  // With no space glyph, GetSpaceGlyph returns 0, so a space advances by whatever glyph stands at
  // index 0.
  const float space = font->GetGlyph(0).fAdvance * 0.25f;
  float withSpace = 0;
  float without = 0;
  font->GetTextSize("i l", 0, &withSpace, nullptr);
  font->GetTextSize("il", 0, &without, nullptr);
  EXPECT_FLOAT_EQ(withSpace - without, space);
}

TEST_F(CFontDejaVu, EveryCodeOfTheGameHasItsGlyph) {
  for (uint32_t code : GameFontCodes()) {
    const uint32_t index = Font().FindGlyph(code);
    ASSERT_NE(index, CFont::kNoGlyph) << std::hex << code;
    EXPECT_EQ(Font().GetGlyph(index).nCode, code);
  }
  // U+4E00 is not one of the game's codes, and the font has no glyph for it.
  EXPECT_EQ(Font().FindGlyph(0x4E00), CFont::kNoGlyph);
}

TEST_F(CFontDejaVu, GlyphsKnowTheirBreakClass) {
  const struct {
    uint32_t code;
    uint8_t breakClass;
  } kCases[] = {{' ', BREAK_SPACE},         {'(', BREAK_NOT_AT_END},      {'$', BREAK_NOT_AT_END},
                {0x201C, BREAK_NOT_AT_END}, {')', BREAK_NOT_AT_START},    {'.', BREAK_NOT_AT_START},
                {0xB0, BREAK_NOT_AT_START}, {0x2019, BREAK_NOT_AT_START}, {'a', BREAK_ORDINARY},
                {0x416, BREAK_ORDINARY}};
  for (const auto& c : kCases)
    EXPECT_EQ(Font().GetGlyph(Font().FindGlyph(c.code)).nBreakClass, c.breakClass) << std::hex << c.code;
  // GetTextBreakClass also answers for codes the font has no glyph for.
  EXPECT_EQ(GetTextBreakClass(0x3002), BREAK_NOT_AT_START);
  EXPECT_EQ(GetTextBreakClass(0xFF62), BREAK_NOT_AT_END);
  EXPECT_EQ(GetTextBreakClass(0x30F6), BREAK_NOT_AT_START);
}

// These cases show that a code point the font lacks, or a lead byte whose continuation is broken,
// becomes one control token of its lead byte, after which decoding goes on. A sequence cut short
// by the end gives one control token per byte. A colour or icon token without all its bytes is
// dropped along with what follows it.
TEST_F(CFontDejaVu, DecodingTurnsBytesIntoTokens) {
  const struct {
    const char* name;
    std::string text;
    std::vector<SToken> tokens;
  } kCases[] = {
      {"ascii", "A~", {Glyph('A'), Glyph('~')}},
      {"two bytes", "\xC3\xA9", {Glyph(0xE9)}},
      {"three bytes", "\xE2\x82\xAC", {Glyph(0x20AC)}},
      {"cyrillic", "\xD0\x96", {Glyph(0x416)}},
      {"missing code point",
       "\xE4\xB8\x80"
       "A",
       {{TOKEN_CONTROL, 0xE4}, Glyph('A')}},
      {"missing four bytes", "\xF0\x9F\x98\x80", {{TOKEN_CONTROL, 0xF0}}},
      {"broken sequence",
       "\xC3"
       "A",
       {{TOKEN_CONTROL, 0xC3}, Glyph('A')}},
      {"lead at the end", "A\xE2\x82", {Glyph('A'), {TOKEN_CONTROL, 0xE2}, {TOKEN_CONTROL, 0x82}}},
      {"stray bytes", "\x7F\x80\xFF", {{TOKEN_CONTROL, 0x7F}, {TOKEN_CONTROL, 0x80}, {TOKEN_CONTROL, 0xFF}}},
      {"colour", "\x02\x10\x20\x30Z", {{TOKEN_COLOR, 0x102030}, Glyph('Z')}},
      {"colour at the end", "ab\x02\x10\x20", {Glyph('a'), Glyph('b')}},
      {"icon",
       "\x04\x07"
       "a",
       {{TOKEN_ICON, 7}, Glyph('a')}},
      {"icon at the end", "a\x04", {Glyph('a')}},
      {"controls",
       " \t\x03\x05\n\r",
       {{TOKEN_CONTROL, 32},
        {TOKEN_CONTROL, 9},
        {TOKEN_CONTROL, 3},
        {TOKEN_CONTROL, 5},
        {TOKEN_CONTROL, 10},
        {TOKEN_CONTROL, 13}}},
  };
  for (const auto& c : kCases) EXPECT_EQ(Tokens(Font(), c.text), c.tokens) << c.name;
}

TEST_F(CFontDejaVu, DecodingStopsAtTheLengthAnd4095Bytes) {
  // A length of 2 stops after two bytes even though the string is longer.
  EXPECT_EQ(Tokens(Font(), "abc", 2), (std::vector<SToken>{Glyph('a'), Glyph('b')}));
  // A length of 4 cuts off the colour's last byte, so the colour token is dropped.
  EXPECT_EQ(Tokens(Font(), "a\x02\x10\x20\x30", 4), (std::vector<SToken>{Glyph('a')}));
  // 5000 bytes give 4095 tokens, and a length past 4095 doesn't raise that cap.
  EXPECT_EQ(Tokens(Font(), std::string(5000, 'x')).size(), 4095u);
  EXPECT_EQ(Tokens(Font(), std::string(5000, 'x'), 4500).size(), 4095u);
}

TEST_F(CFontDejaVu, SpacesOnlyNeverBreakInsideAWord) {
  // At a wrap width of 100, breaks may only replace a space.
  Font().SetWrapWidth(100);
  const std::string text = "a bb supercalifragilistic ccc dd e ffff gg";
  const std::vector<std::string> lines = LayOut(Font(), text);
  ASSERT_GT(lines.size(), 3u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_NE(line.front(), ' ');
    joined += Trimmed(line) + " ";
  }
  // Joining the lines with one space each gives back the text, so each break removed exactly one
  // space.
  EXPECT_EQ(Trimmed(joined), text);
  const auto longWord = std::find(lines.begin(), lines.end(), "supercalifragilistic ");
  ASSERT_NE(longWord, lines.end());
  // A word longer than the wrap width stays whole on its own line, wider than 100.
  EXPECT_GT(GetThreadTextLayout().lines[longWord - lines.begin()].fWidth, 100);
}

TEST_F(CFontDejaVu, WithAnyBreakNoLineStartsWithClosingOrEndsWithOpening) {
  Font().SetBreakAtSpacesOnly(false);
  const std::string text = "f(x)=g(h(y)) (a)(b)(c) abcdefghijklmnopqrstuvwxyz [1,2] {x}.";
  bool brokeInsideAWord = false;
  // The widths run from 15 to 200 in steps of 2.5, so breaks land at many different places in the
  // text.
  for (float wrap = 15; wrap <= 200; wrap += 2.5f) {
    Font().SetWrapWidth(wrap);
    const std::vector<std::string> lines = LayOut(Font(), text);
    std::string joined;
    for (const std::string& line : lines) {
      joined += line;
      const std::string trimmed = Trimmed(line);
      if (trimmed.empty()) continue;
      EXPECT_EQ(std::string(")]}.,").find(line.front()), std::string::npos) << wrap << ": " << line;
      EXPECT_EQ(std::string("([{").find(trimmed.back()), std::string::npos) << wrap << ": " << line;
      // A line holding "klm" but not the whole alphabet shows that a break fell inside that word.
      if (line.find("abcdefghijklmnopqrstuvwxyz") == std::string::npos && line.find("klm") != std::string::npos) {
        brokeInsideAWord = true;
      }
    }
    // Breaks lose only the spaces after them.
    std::string expected = text;
    std::erase(expected, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, expected) << wrap;
  }
  EXPECT_TRUE(brokeInsideAWord);
}

// A 0x05 byte binds the glyph after it, so at no width does a line end on it.
TEST_F(CFontDejaVu, NoBreakByteHoldsTheNextGlyph) {
  Font().SetBreakAtSpacesOnly(false);
  Font().SetWrapWidth(40);
  for (float wrap = 20; wrap <= 80; wrap += 2) {
    Font().SetWrapWidth(wrap);
    for (const std::string& line : LayOut(Font(),
                                          "aaaa\x05"
                                          "bbbb"))
      EXPECT_NE(line.back(), '\x05') << wrap;
  }
}

TEST_F(CFontDejaVu, LineBreakBytes) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } kCases[] = {
      {"a\r\nb", {"a", "b"}},
      {"a\n\rb", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n", {"a", ""}},
      {"", {""}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(LayOut(Font(), c.text), c.lines) << testing::PrintToString(c.text);
    // The first line carries bLineBreak whenever the text has more than one line.
    EXPECT_TRUE(GetThreadTextLayout().lines[0].bLineBreak || c.lines.size() == 1);
  }
}

// 300 line feeds would make 301 lines, but the layout keeps 256.
TEST_F(CFontDejaVu, LayoutStopsAt256Lines) { EXPECT_EQ(LayOut(Font(), std::string(300, '\n')).size(), 256u); }

TEST_F(CFontDejaVu, TextSizeOfTwoLines) {
  // At scale 0.5 with a spacing of 3, the line step is the line height times 0.5, plus 3.
  Font().SetScale(0.5f);
  Font().SetLineSpacing(3);
  float width = 0;
  float height = 0;
  Font().GetTextSize("Hi\nthere", 0, &width, &height);
  const float widest = std::max(Advances(Font(), "Hi", 0.5f), Advances(Font(), "there", 0.5f));
  // The width is the widest line's advances plus the scaled right overhang.
  EXPECT_FLOAT_EQ(width, widest + Font().GetRightOverhang() * 0.5f);
  EXPECT_FLOAT_EQ(Font().GetLineStep(), Font().GetLineHeight() * 0.5f + 3);
  // The height is one line step per line plus the scaled descent.
  EXPECT_FLOAT_EQ(height, 2 * Font().GetLineStep() + Font().GetDescent() * 0.5f);
  float onlyWidth = 0;
  Font().GetTextSize("there", 0, &onlyWidth, nullptr);
  // "there" is the wider line, so measuring it alone gives the same width.
  EXPECT_FLOAT_EQ(onlyWidth, width);
}

TEST_F(CFontDejaVu, AspectWidensOnlyHorizontally) {
  float narrow = 0, narrowHeight = 0, wide = 0, wideHeight = 0;
  Font().GetTextSize("Wide", 0, &narrow, &narrowHeight);
  // An aspect of 2 doubles the width and leaves the height alone.
  Font().SetAspect(2);
  Font().GetTextSize("Wide", 0, &wide, &wideHeight);
  EXPECT_FLOAT_EQ(wide, 2 * narrow);
  EXPECT_FLOAT_EQ(wideHeight, narrowHeight);
}

TEST_F(CFontDejaVu, SpacesAndMissingCodePointsTakeTheSpaceStep) {
  const float space = Font().GetGlyph(Font().GetSpaceGlyph()).fAdvance * 0.25f;
  float plain = 0;
  Font().GetTextSize("ab", 0, &plain, nullptr);
  const struct {
    std::string text;
    float extra;
  } kCases[] = {{"a b", space},
                {"a\x05"
                 "b",
                 space},
                {"a\tb", space},
                {"a\xE4\xB8\x80"
                 "b",
                 space},
                {"a\x02\x01\x01\x01"
                 "b",
                 0},
                {"a\x03"
                 "b",
                 0}};
  for (const auto& c : kCases) {
    float width = 0;
    Font().GetTextSize(c.text.c_str(), 0, &width, nullptr);
    EXPECT_FLOAT_EQ(width - plain, c.extra) << testing::PrintToString(c.text);
  }
  // Wrapping halves the spaces.
  Font().SetWrapWidth(1000);
  float half = 0;
  Font().GetTextSize("a b", 0, &half, nullptr);
  EXPECT_FLOAT_EQ(half - plain, space / 2);
}

TEST_F(CFontDejaVu, TextBoxFollowsTheAlignment) {
  Font().SetPosition(2000, 2100);
  float width = 0, height = 0;
  Font().GetTextSize("Box\nof two", 0, &width, &height);
  const struct {
    int horizontal, vertical;
    float left, top;
  } kCases[] = {{0, 0, 2000, 2100}, {1, 1, 2000 - width / 2, 2100 - height / 2}, {2, 2, 2000 - width, 2100 - height}};
  for (const auto& c : kCases) {
    Font().SetAlignment(c.horizontal, c.vertical);
    Font().GetTextSize("Box\nof two", 0, nullptr, nullptr);
    const STextBox& box = Font().GetTextBox();
    EXPECT_FLOAT_EQ(box.fLeft, c.left);
    EXPECT_FLOAT_EQ(box.fTop, c.top);
    EXPECT_FLOAT_EQ(box.fRight - box.fLeft, width);
    EXPECT_FLOAT_EQ(box.fBottom - box.fTop, height);
  }
}

namespace {

struct SQuad {
  float left, top, right, bottom;
  uint32_t topColor, bottomColor;
};

// The checks fix the vertex order as top-left, top-right, bottom-right, bottom-left; each quad
// keeps v0 and v2 and their colours.
std::vector<SQuad> Quads(const CFont& font) {
  std::vector<SQuad> quads;
  for (uint32_t i = 0; i < font.GetBatchCount(); i += 4) {
    const SDeviceVertex* v = font.GetBatch() + i;
    EXPECT_EQ(v[0].y, v[1].y);
    EXPECT_EQ(v[1].x, v[2].x);
    EXPECT_EQ(v[2].y, v[3].y);
    EXPECT_EQ(v[3].x, v[0].x);
    quads.push_back({v[0].x, v[0].y, v[2].x, v[2].y, v[0].nColor, v[2].nColor});
  }
  return quads;
}

// One glyph that fills the font's whole height and one half as tall; both advance 40.
SFontFile TwoGlyphFont() {
  // Both glyphs have an x offset of 4, which is also the smallest, so their quads start right at
  // the pen. The line height is 60.
  return MadeFont({{'A', 0, 0, 32, 64, 4, 0, 40}, {'B', 8, 4, 16, 32, 4, 16, 40}, {' ', 0, 0, 0, 0, 4, 0, 20}}, 0x0201,
                  60);
}

}  // namespace

TEST(CFontPrint, PrintedLinesStartWhereTheAlignmentPutsThem) {
  const struct { int horizontal, vertical; } kCases[] = {{0, 0}, {1, 1}, {2, 2}, {1, 0}};
  for (const auto& c : kCases) {
    const auto font = LoadFontFile(DejaVuFont().file);
    font->SetPosition(2048, 2000);
    font->SetAlignment(c.horizontal, c.vertical);
    font->Printf("W\nWW\nWWWW");
    const std::vector<SQuad> quads = Quads(*font);
    ASSERT_EQ(quads.size(), 7u);
    const SFontGlyph& w = font->GetGlyph(font->FindGlyph('W'));
    const float step = font->GetLineStep();
    const float widths[3] = {Advances(*font, "W"), Advances(*font, "WW"), Advances(*font, "WWWW")};
    const size_t firstOfLine[3] = {0, 1, 3};
    // The vertical move counts line steps only: 1.5 steps to centre the three lines and 3 to stand
    // on them, with no descent added.
    const float top = 2000 - (c.vertical == 0 ? 0 : c.vertical == 1 ? 1.5f * step : 3 * step);
    for (int line = 0; line < 3; ++line) {
      // Each line is aligned by its own width, so W, WW and WWWW start at different x values.
      const float start = 2048 - (c.horizontal == 0 ? 0 : c.horizontal == 1 ? widths[line] / 2 : widths[line]);
      const SQuad& quad = quads[firstOfLine[line]];
      EXPECT_FLOAT_EQ(quad.left, start + w.fOffsetX * 0.25f) << c.horizontal << " line " << line;
      EXPECT_FLOAT_EQ(quad.top, top + line * step + w.fOffsetY * 0.25f) << c.vertical << " line " << line;
    }
  }
}

TEST(CFontPrint, QuadsComeFromTheGlyphsRectanglesInQuarterTexels) {
  const auto font = LoadFontFile(TwoGlyphFont());
  font->SetPosition(1900, 1900);
  font->SetScale(0.5f);
  font->Printf("AB");
  ASSERT_EQ(font->GetBatchCount(), 8u);
  const SDeviceVertex* v = font->GetBatch();
  // A: left = pen + ox x scale (ox 0 after the smallest, 4, is taken away), 32 x 64 quarter texels.
  EXPECT_FLOAT_EQ(v[0].x, 1900);
  EXPECT_FLOAT_EQ(v[0].y, 1900);
  // 1900 + 32 × 0.5 across and 1900 + 64 × 0.5 down.
  EXPECT_FLOAT_EQ(v[2].x, 1916);
  EXPECT_FLOAT_EQ(v[2].y, 1932);
  EXPECT_FLOAT_EQ(v[0].z, 1);
  // The page is 8 x 8 texels: 32 x 32 quarter texels.
  EXPECT_FLOAT_EQ(v[2].u, 1);
  EXPECT_FLOAT_EQ(v[2].v, 2);
  // B after A's advance of 40 x 0.5, 16 down.
  EXPECT_FLOAT_EQ(v[4].x, 1920);
  EXPECT_FLOAT_EQ(v[4].y, 1908);
  // B's rectangle at 8,4, 16 by 32, over a page of 32 quarter texels gives u 8/32 to 24/32 and v
  // 4/32 to 36/32.
  EXPECT_FLOAT_EQ(v[4].u, 8.0f / 32);
  EXPECT_FLOAT_EQ(v[4].v, 4.0f / 32);
  EXPECT_FLOAT_EQ(v[6].u, 24.0f / 32);
  EXPECT_FLOAT_EQ(v[6].v, 36.0f / 32);
}

TEST(CFontPrint, ColoursShadeFromTopToBottomFraction) {
  const auto font = LoadFontFile(TwoGlyphFont());
  font->SetColor(128, 128, 128, 128, 0, 0, 0, 0);
  font->Printf("AB");
  const std::vector<SQuad> quads = Quads(*font);
  ASSERT_EQ(quads.size(), 2u);
  // A spans the whole height: full to nothing. B spans 16..48 of 64: 3/4 to 1/4.
  EXPECT_EQ(quads[0].topColor, 0xFFFFFFFFu);
  EXPECT_EQ(quads[0].bottomColor, 0x00000000u);
  // Colours shade linearly: B's top is 1 - 16/64 = 0.75 and its bottom is 1 - 48/64 = 0.25.
  EXPECT_EQ(quads[1].topColor, ColorToARGB({0.75f, 0.75f, 0.75f, 0.75f}));
  EXPECT_EQ(quads[1].bottomColor, ColorToARGB({0.25f, 0.25f, 0.25f, 0.25f}));
}

TEST(CFontPrint, ColourTokensChangeTheFollowingGlyphsUntilRestored) {
  const auto font = LoadFontFile(TwoGlyphFont());
  font->SetColor4(128, 128, 128, 64);
  font->Printf(
      "A\x02\x80\x01\x40"
      "AB\x03"
      "A");
  const std::vector<SQuad> quads = Quads(*font);
  ASSERT_EQ(quads.size(), 4u);
  const uint32_t white = ColorToARGB({1, 1, 1, 0.5f});
  // 0x80 is full, 0x01 is 1/128 and 0x40 is 0.5; the token sets red, green and blue, while the
  // alpha stays the font's 0.5.
  const uint32_t orange = ColorToARGB({1, 1 / 128.0f, 0.5f, 0.5f});
  EXPECT_EQ(quads[0].topColor, white);
  EXPECT_EQ(quads[1].topColor, orange);
  EXPECT_EQ(quads[1].bottomColor, orange);
  EXPECT_EQ(quads[2].topColor, orange);
  // 0x03 brings back the font's colour for the glyph after it.
  EXPECT_EQ(quads[3].topColor, white);
  // The next text starts in the font's own colours again.
  font->Printf("A");
  EXPECT_EQ(Quads(*font)[4].topColor, white);
}

TEST(CFontPrint, ShadowGoesFirstOffsetAndInOneColour) {
  const auto font = LoadFontFile(TwoGlyphFont());
  font->SetPosition(1900, 1900);
  font->SetColor4(128, 128, 128, 100);
  font->SetShadow(2, 3, 0, 0, 64);
  font->Printf(
      "A\x02\x80\x01\x01"
      "B");
  const std::vector<SQuad> quads = Quads(*font);
  ASSERT_EQ(quads.size(), 4u);
  // The shadow colour of 0, 0, 64 gives blue 0.5, and its alpha is the font's 100/128.
  const uint32_t shadow = ColorToARGB({0, 0, 0.5f, 100 / 128.0f});
  for (int i = 0; i < 2; ++i) {
    // The two shadow quads come first, each moved by (2, 3) from its glyph, and they ignore the
    // colour token.
    EXPECT_FLOAT_EQ(quads[i].left, quads[i + 2].left + 2);
    EXPECT_FLOAT_EQ(quads[i].top, quads[i + 2].top + 3);
    EXPECT_EQ(quads[i].topColor, shadow) << i;
    EXPECT_EQ(quads[i].bottomColor, shadow) << i;
  }
  EXPECT_EQ(quads[3].topColor, ColorToARGB({1, 1 / 128.0f, 1 / 128.0f, 100 / 128.0f}));
  // The shadow's alpha follows later colours; tiny offsets turn it off.
  font->SetColor4(128, 128, 128, 32);
  font->Printf("A");
  EXPECT_EQ(Quads(*font)[4].topColor, ColorToARGB({0, 0, 0.5f, 0.25f}));
  font->SetShadow(0.00004f, -0.00004f, 0, 0, 0);
  font->Printf("A");
  // The first text gave 4 quads (16 vertices) and the shadowed "A" 2 (8); the last "A" adds only
  // its own 4 vertices, 28 in all.
  EXPECT_EQ(font->GetBatchCount(), 28u);
}

TEST(CFontPrint, GlyphsOffTheScreenAreClippedButStillAdvance) {
  const auto font = LoadFontFile(TwoGlyphFont());
  font->SetScale(1);
  font->SetPosition(1700, 1900);
  font->Printf("ABABA");  // lefts at 1700, 1740, 1780, 1820, 1860: the first two end left of 1792
  const std::vector<SQuad> quads = Quads(*font);
  // With A and B 40 apart, the lefts at 1700 and 1740 end before 1792, which leaves three quads.
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_FLOAT_EQ(quads[0].left, 1780);
  font->SetPosition(2260, 1900);
  font->Printf("AAA");  // 2260, 2300, 2340
  // The glyph at 2340 is dropped, so only two of the three add their 8 vertices to the 12.
  EXPECT_EQ(font->GetBatchCount(), 12u + 8u);
  font->SetClipToScreen(false);
  font->Printf("AAA");
  // With clipping off, all three glyphs add their 12 vertices.
  EXPECT_EQ(font->GetBatchCount(), 20u + 12u);
}

TEST(CFontPrint, MonospaceCentresGlyphsInEqualCells) {
  const auto font = LoadFontFile(TwoGlyphFont());
  font->SetScale(1);
  font->SetPosition(1800, 1900);
  font->SetMonospace(true);
  const float cell = font->GetAverageCapitalWidth();
  ASSERT_FLOAT_EQ(cell, 20);  // the space's advance: glyph 2 is all the range 33..58 reaches
  font->Printf("AB");
  const std::vector<SQuad> quads = Quads(*font);
  ASSERT_EQ(quads.size(), 2u);
  // A, 32 wide, is centred in a cell of 20: 1800 + (20 - 32) / 2 = 1794. B starts one cell later,
  // at 1820 + 2.
  EXPECT_FLOAT_EQ(quads[0].left, 1800 + (cell - 32) / 2);
  EXPECT_FLOAT_EQ(quads[1].left, 1800 + cell + (cell - 16) / 2);
}

TEST(CFontPrintDeathTest, MoreThanTheBatchHoldsIsFatal) {
  const auto font = LoadFontFile(TwoGlyphFont());
  // Clipping is off so that every glyph adds its four vertices.
  font->SetClipToScreen(false);
  const std::string text(4095, 'A');
  // Each text is 4095 bytes, the decoding cap, so all of it is printed: 4 × 4095 glyphs of 4
  // vertices make 65520.
  for (int i = 0; i < 4; ++i) font->Printf("%s", text.c_str());
  EXPECT_EQ(font->GetBatchCount(), 4u * 4095 * 4);
  font->Printf("AAAA");  // 65520 + 16 vertices fit exactly
  EXPECT_EQ(font->GetBatchCount(), 65536u);
  EXPECT_EXIT(font->Printf("B"), testing::ExitedWithCode(1), "CFont_Print\\.cpp\\([0-9]+\\): Too many chars");
}

TEST(CFontLoadDeathTest, MissingFilesAndWrongPagesAreFatal) {
  CVfsFolder folder;
  const std::vector<uint8_t> font = WriteFNT(MadeFont({{'A', 0, 0, 4, 4, 0, 0, 4}}));
  folder.Add("Fonts/a.fnt", std::string(font.begin(), font.end()));
  // The page is 8 wide and 16 high, while the font expects a height of 8, as the message below
  // shows.
  const std::vector<uint8_t> tall = WriteFontPageBMP(SRgbaImage(8, 16));
  folder.Add("Fonts/a.fnt.bmp", std::string(tall.begin(), tall.end()));
  folder.Mount(false);
  CTextureManager manager("");
  g_pTextureManager = &manager;
  CFont loaded;
  // A font file that isn't found is fatal, and so is a page of the wrong height.
  EXPECT_EXIT(loaded.Load("Fonts\\b.fnt"), testing::ExitedWithCode(1),
              "CFont\\.cpp\\([0-9]+\\): Font file Fonts\\\\b\\.fnt not found");
  EXPECT_EXIT(loaded.Load("Fonts\\a.fnt"), testing::ExitedWithCode(1),
              "FontPage\\.cpp\\([0-9]+\\): BMP Fonts\\\\a\\.fnt\\.bmp height doesn't match font 16!=8");
  g_pTextureManager = nullptr;
}

TEST(CFontPrint, TheOutlineEffectPrintsItsFontAroundThePoint) {
  auto owned = LoadFontFile(TwoGlyphFont());
  CFont* font = owned.get();
  // owned gives the font up to the effect, and font keeps a plain pointer for reading the batch.
  CFontFX effect(owned.release(), 2000, 2010, 1.5f, {0, 0, 128, 128});
  effect.Outline("A", 1900, 1900);
  const std::vector<SQuad> quads = Quads(*font);
  ASSERT_EQ(quads.size(), 4u);
  // The four copies sit 3 to the left or right and 1.5 up or down of the point, all in the colour
  // 0, 0, 128, 128, which is 0xFF0000FF.
  const float kOffsets[4][2] = {{-3, -1.5f}, {3, -1.5f}, {-3, 1.5f}, {3, 1.5f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(quads[i].left, 1900 + kOffsets[i][0]);
    EXPECT_FLOAT_EQ(quads[i].top, 1900 + kOffsets[i][1]);
    EXPECT_EQ(quads[i].topColor, 0xFF0000FFu);
  }
  font->Printf("A");
  // After the outline, a plain print starts at x 2000, the position given to CFontFX.
  EXPECT_FLOAT_EQ(Quads(*font)[4].left, 2000);
}
