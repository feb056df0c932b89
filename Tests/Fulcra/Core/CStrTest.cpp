/*
 * Exercises CStr and the fixed-buffer char helpers. It covers capacity growth in steps of 32,
 * appending from itself, and parts from Split that outlive later edits. It also covers
 * range-checked results that report through the replaceable ErrorHandler, searches, edits, Format
 * of any length, and the truncating C-buffer helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/Error.h"

namespace {

// Collects the parts left by the last Split, in order, as std::string copies.
std::vector<std::string> Parts(const CStr& s) {
  std::vector<std::string> parts;
  for (uint32_t i = 0; i < s.GetPartCount(); ++i) parts.push_back(s.GetPart(i).GetText());
  return parts;
}

// Counts assertions instead of printing them.
struct AssertCounter {
  // Sends each failed library assertion to the counter while the guard lives; the destructor sets
  // the handler to null again.
  AssertCounter() {
    ErrorHandler = [](const char*, int, const char*) { ++count; };
  }
  ~AssertCounter() { ErrorHandler = nullptr; }
  // Static so the captureless lambda can reach it; tests reset it to zero after building the
  // guard.
  static inline int count = 0;
};

}  // namespace

TEST(CStr, CapacityFollowsLength) {
  const struct {
    uint32_t length;
    uint32_t capacity;
  } kCases[] = {{0, 32}, {31, 32}, {32, 64}, {63, 64}, {64, 96}};
  for (const auto& c : kCases) {
    CStr s(std::string(c.length, 'x').c_str());
    EXPECT_EQ(s.GetLength(), c.length);
    EXPECT_EQ(s.GetCapacity(), c.capacity) << c.length;
  }
  CStr grown(std::string(40, 'x').c_str());
  grown.Clear();
  // Clear and a shorter assignment keep the 64-byte buffer that 40 characters needed.
  EXPECT_EQ(grown.GetCapacity(), 64u) << "capacity never shrinks";
  grown = "a";
  EXPECT_EQ(grown.GetCapacity(), 64u);
}

TEST(CStr, NullTextAndAppending) {
  // The cast picks the const char* constructor; a null pointer is stored as the text "(null)".
  CStr null(static_cast<const char*>(nullptr));
  EXPECT_TRUE(null == "(null)");
  EXPECT_EQ(null.GetCapacity(), 32u);

  CStr s;
  for (int i = 0; i < 40; ++i) s += 'a';
  s += CStr("bc");
  // Appending itself: 42 characters become 84, whose 85 bytes round up to 96.
  s += s;  // appending itself
  EXPECT_EQ(s.GetLength(), 84u);
  EXPECT_EQ(s.GetCapacity(), 96u);
  CStr doubled("xy");
  std::string expected = "xy";
  for (int i = 0; i < 5; ++i) {
    // Passes a pointer into its own buffer, which the append may reallocate; 2 characters doubled
    // five times give 64, needing 65 bytes and so 96.
    doubled += doubled.GetText();  // its own text, while the buffer grows
    expected += expected;
  }
  EXPECT_EQ(doubled.GetText(), expected);
  EXPECT_EQ(doubled.GetCapacity(), 96u);
  EXPECT_TRUE((CStr("ab") + "cd") == "abcd");
  EXPECT_FALSE(CStr("ab") == "AB");
}

TEST(CStr, Split) {
  struct SplitCase {
    const char* text;
    char delimiter;
    std::vector<std::string> parts;
  };
  const SplitCase kCases[] = {
      {",a,,b,", ',', {"a", "b"}}, {",,,", ',', {}}, {"", ',', {}}, {"1;2;3", ';', {"1", "2", "3"}}};
  for (const auto& c : kCases) {
    CStr s(c.text);
    s.Split(c.delimiter);
    EXPECT_EQ(Parts(s), c.parts) << c.text;
  }
}

TEST(CStr, PartsSurviveEditsAndAreNotCopied) {
  CStr s("x y");
  s.Split(' ');
  // Parts are kept apart from the text, so reassigning and appending leave the earlier split's
  // parts as they were.
  s = "changed";
  s += " more";
  EXPECT_EQ(Parts(s), (std::vector<std::string>{"x", "y"}));

  // A copy takes text and capacity but not the parts.
  CStr copy(s);
  EXPECT_EQ(copy.GetPartCount(), 0u);
  EXPECT_EQ(copy.GetCapacity(), s.GetCapacity());
  EXPECT_TRUE(copy == s);
}

TEST(CStr, OutOfRangeArgumentsGiveEmptyResults) {
  AssertCounter counter;
  AssertCounter::count = 0;
  CStr abc("abc");
  // A start past the end with kToEnd is empty without an assertion; a count running past the end
  // (1 + 10 > 3) is empty and asserts once.
  EXPECT_TRUE(abc.Mid(5, CStr::kToEnd) == "");
  EXPECT_TRUE(abc.Mid(1, CStr::kToEnd) == "bc");
  EXPECT_TRUE(abc.Mid(1, 1) == "b");
  EXPECT_EQ(AssertCounter::count, 0);
  EXPECT_TRUE(abc.Mid(1, 10) == "");
  EXPECT_EQ(AssertCounter::count, 1);

  abc.Split(',');
  EXPECT_TRUE(abc.GetPart(0) == "abc");
  // Index 1 after a one-part split is out of range: an empty result and the second counted
  // assertion.
  EXPECT_TRUE(abc.GetPart(1) == "");
  EXPECT_EQ(AssertCounter::count, 2);
}

TEST(CStr, Searches) {
  EXPECT_EQ(CStr("").Find("x"), -1);
  EXPECT_EQ(CStr("").Find('x'), -1);
  EXPECT_EQ(CStr("a.b.c").Find('.'), 1);
  EXPECT_EQ(CStr("abab").ReverseFind("ab"), 2);
  EXPECT_EQ(CStr("ab").ReverseFind("abc"), -1);
  // ".mpt" matches ".MPT" just after the 8 characters "Data\Tex".
  EXPECT_EQ(CStr("Data\\Tex.MPT").FindNoCase(".mpt"), 8);
  EXPECT_EQ(CStr("aXbx").ReverseFindNoCase("x"), 3);
  EXPECT_EQ(CStr("Hello").FindNoCase('L'), 2);
  EXPECT_TRUE(CStr("a/b/C.txt").LeftOfLastNoCase("/") == "a/b");
  EXPECT_TRUE(CStr("a/b/C.txt").RightOfFirstNoCase("B/") == "C.txt");
  EXPECT_TRUE(CStr("abc").LeftOfLastNoCase("z") == "");
}

TEST(CStr, Edits) {
  CStr s("abc");
  // Position 10 lies past the end of "abc" and is taken as the end, so the text is appended.
  s.Replace(10, 0, CStr("x"));
  EXPECT_TRUE(s == "abcx");
  s.Replace(1, 2, CStr("YZ"));
  EXPECT_TRUE(s == "aYZx");
  s.DeleteAt(0);
  // An index past the end deletes nothing.
  s.DeleteAt(9);
  EXPECT_TRUE(s == "YZx");
  s.Replace('x', 'q');
  s.MakeUpper();
  EXPECT_TRUE(s == "YZQ");
  EXPECT_TRUE(s.DropRight(1) == "YZ");
  EXPECT_TRUE(s.DropRight(4) == "");
  // ToInt stops at the first non-digit.
  EXPECT_EQ(CStr("12abc").ToInt(), 12);
  EXPECT_FLOAT_EQ(CStr("2.5").ToFloat(), 2.5f);
}

TEST(CStr, FormatIsNotCutShort) {
  const std::string big(3000, 'z');
  // Output is sized to the formatted result: 3000 characters plus "<", ">" and "7" give 3003.
  CStr s = CStr::Format("<%s>%d", big.c_str(), 7);
  EXPECT_EQ(s.GetLength(), 3003u);
  EXPECT_EQ(std::string(s.GetText()), "<" + big + ">7");
}

TEST(CharBuffers, TruncateAndTerminate) {
  char four[4];
  // SCharBuf takes the array size from its type and keeps a terminator: four bytes hold "hel",
  // eight hold "abcdefg".
  EXPECT_STREQ(SCharBuf(four).Format("%s", "hello"), "hel");
  char eight[8] = "abc";
  EXPECT_STREQ(SCharBuf(eight).Append("defghij"), "abcdefg");

  char big[512] = "";
  const std::string long600(600, 'q');
  StrAppend512(big, long600.c_str());
  EXPECT_EQ(strlen(big), 511u);

  struct {
    const char* in;
    const char* out;
  } kBackslash[] = {{"", ""}, {"Data", "Data\\"}, {"Data\\", "Data\\"}};
  for (const auto& c : kBackslash) {
    char path[16];
    AppendBackslash(path, sizeof(path), c.in);
    EXPECT_STREQ(path, c.out) << c.in;
  }
  char small[5];
  // Text too long for the five bytes keeps four characters and the terminator, with no backslash.
  AppendBackslash(small, sizeof(small), "abcdef");
  EXPECT_STREQ(small, "abcd");

  char key[4];
  // Only 'a' to 'z' are uppercased, byte 0xE9 is kept, and a 4-byte key holds three characters.
  FoldKey("ab\xe9z", key, sizeof(key));
  EXPECT_STREQ(key, "AB\xe9");
}
