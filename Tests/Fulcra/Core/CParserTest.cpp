/*
 * Checks a text reader over a file opened through the virtual folder, where ReadWord, ReadQuoted,
 * ReadLine and ReadInt all advance one shared position and return empty text or 0 once the input
 * ends or the file failed to open. Open stores the text as test.mat and reopens the same parser
 * each time. Tokens of up to 254 characters fit, and a 255th ends the process.
 */
#include <gtest/gtest.h>

#include <string>

#include "Fulcra/Core/CParser.h"
#include "Support/VfsFolder.h"

namespace {

class CParserFile : public testing::Test {
 protected:
  CParserFile() { m_Folder.Mount(false); }

  CParser& Open(const std::string& text) {
    m_Folder.Add("test.mat", text);
    m_Parser.Open("test.mat");
    return m_Parser;
  }

  CVfsFolder m_Folder;
  CParser m_Parser;
};

}  // namespace

TEST_F(CParserFile, WordsSkipEveryBlank) {
  CParser& parser = Open(" \t\r\nabc def\r\n\tghi");
  EXPECT_FALSE(parser.HasFailed());
  EXPECT_STREQ(parser.ReadWord(), "abc");
  EXPECT_STREQ(parser.ReadWord(), "def");
  EXPECT_STREQ(parser.ReadWord(), "ghi");
  // Past the end, a read gives an empty string rather than failing.
  EXPECT_STREQ(parser.ReadWord(), "");
}

TEST_F(CParserFile, QuotedTextLiesBetweenTheNextTwoQuotes) {
  // ReadQuoted passes over "x" to the first quote, and a quote never closed runs to the end of the
  // input.
  CParser& parser = Open("x\"ab c\"y \"open to the end");
  EXPECT_STREQ(parser.ReadQuoted(), "ab c");
  EXPECT_STREQ(parser.ReadWord(), "y");
  EXPECT_STREQ(parser.ReadQuoted(), "open to the end");
  EXPECT_STREQ(parser.ReadQuoted(), "");
}

TEST_F(CParserFile, LinesEndAtCarriageReturns) {
  CParser& parser = Open(" first line\r\nsecond\rthird\nstill third\r\nlast");
  EXPECT_STREQ(parser.ReadLine(), " first line");
  EXPECT_STREQ(parser.ReadLine(), "second");
  EXPECT_STREQ(parser.ReadLine(), "third\nstill third") << "a CR alone takes nothing of the next line";
  EXPECT_STREQ(parser.ReadLine(), "last");
  EXPECT_STREQ(parser.ReadLine(), "");
}

TEST_F(CParserFile, MaterialStyleMixOfReads) {
  CParser& parser = Open("Version 2\r\nName \"Chef Hat\"\r\nPasses 3\r\nthe rest of a line\r\n-7 x");
  EXPECT_STREQ(parser.ReadWord(), "Version");
  EXPECT_EQ(parser.ReadInt(), 2);
  EXPECT_STREQ(parser.ReadWord(), "Name");
  EXPECT_STREQ(parser.ReadQuoted(), "Chef Hat");
  // After the quoted name, ReadLine returns the empty rest of that line and moves on to the next.
  EXPECT_STREQ(parser.ReadLine(), "");
  EXPECT_STREQ(parser.ReadWord(), "Passes");
  EXPECT_EQ(parser.ReadInt(), 3);
  EXPECT_STREQ(parser.ReadWord(), "the");
  EXPECT_STREQ(parser.ReadLine(), "rest of a line");
  EXPECT_EQ(parser.ReadInt(), -7);
  // "x" is not a number, so ReadInt gives 0.
  EXPECT_EQ(parser.ReadInt(), 0);
}

TEST_F(CParserFile, MissingFileFailsAndReadsNothing) {
  m_Parser.Open("missing.mat");
  EXPECT_TRUE(m_Parser.HasFailed());
  EXPECT_STREQ(m_Parser.ReadWord(), "");
  EXPECT_STREQ(m_Parser.ReadLine(), "");
  EXPECT_EQ(m_Parser.ReadInt(), 0);
}

TEST_F(CParserFile, TokensUpTo254CharactersFit) {
  const std::string longest(254, 'w');
  CParser& parser = Open(longest + " " + longest + "\r\n");
  EXPECT_EQ(parser.ReadWord(), longest);
  EXPECT_EQ(parser.ReadLine(), longest);
}

using CParserFileDeathTest = CParserFile;

TEST_F(CParserFileDeathTest, The255thCharacterIsFatal) {
  const std::string tooLong(255, 'w');
  // The process exits with code 1 and a message naming the source file.
  const char kMessage[] = "CParser\\.cpp\\([0-9]+\\): Out of buffer space";
  EXPECT_EXIT(Open(tooLong).ReadWord(), testing::ExitedWithCode(1), kMessage);
  EXPECT_EXIT(Open(tooLong).ReadLine(), testing::ExitedWithCode(1), kMessage);
  EXPECT_EXIT(Open("\"" + tooLong + "\"").ReadQuoted(), testing::ExitedWithCode(1), kMessage);
}
