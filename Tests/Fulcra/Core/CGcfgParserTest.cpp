/*
 * Tests a line-based config parser that reads from a mounted virtual folder and hands each key and
 * each block opening or closing to handlers registered by name, or to a default handler registered
 * with a null name. The fixture writes the text as test.gcfg, parses it and keeps any error text
 * in a fixed buffer. Handlers append to one shared log that each test compares with what it
 * expects. Block-begin handlers reach the running parser through CGcfgParser::GetCurrent() and add
 * handlers that, as the tests show, last only until their block closes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fulcra/Core/CGcfgParser.h"
#include "Support/VfsFolder.h"

namespace {

// Shared by every handler; the fixture clears it on construction, and the first test clears it
// again before each case.
std::vector<std::string> g_aLog;

void LogKey(const SGcfgItem& item) {
  // A nonzero user value is appended to the entry, so user 1 gives "Key[a]1" while the default 0
  // gives just "Rows[4]".
  g_aLog.push_back(std::string(item.m_szName) + "[" + item.m_szValue + "]" +
                   (item.m_nUser1 ? std::to_string(item.m_nUser1) : ""));
}
void LogBegin(const SGcfgItem& item) { g_aLog.push_back(std::string("{") + item.m_szName); }
void LogEnd(const SGcfgItem& item) { g_aLog.push_back(std::string("}") + item.m_szName); }

// Layout's handler takes every key of its block and hears the block close.
void BeginLayout(const SGcfgItem& item) {
  LogBegin(item);
  // A null name makes these the block's default key and end handlers.
  CGcfgParser::GetCurrent()->AddKeyHandler(nullptr, LogKey);
  CGcfgParser::GetCurrent()->AddBlockEndHandler(nullptr, LogEnd);
}

void BeginInner(const SGcfgItem& item) {
  LogBegin(item);
  // User 2 tells this depth's keys apart from Outer's, which use 1.
  CGcfgParser::GetCurrent()->AddKeyHandler("Key", LogKey, 2);
}

void BeginOuter(const SGcfgItem& item) {
  LogBegin(item);
  CGcfgParser::GetCurrent()->AddBlockBeginHandler("Inner", BeginInner);
  CGcfgParser::GetCurrent()->AddKeyHandler("Key", LogKey, 1);
}

class CGcfgParserFile : public testing::Test {
 protected:
  CGcfgParserFile() {
    g_aLog.clear();
    m_Folder.Mount(false);
  }

  // Each call writes its text under the same name, so a test that parses repeatedly sees only the
  // latest text; the error is blanked first so a success leaves it empty.
  bool Parse(const std::string& text) {
    m_Folder.Add("test.gcfg", text);
    m_szError[0] = '\0';
    return m_Parser.ParseFile("test.gcfg", SCharBuf(m_szError));
  }

  CVfsFolder m_Folder;
  CGcfgParser m_Parser;
  char m_szError[256];
};

}  // namespace

TEST_F(CGcfgParserFile, LinesGiveKeysAndValues) {
  for (const char* key : {"Rows", "Columns", "Name", "Title"}) m_Parser.AddKeyHandler(key, LogKey);
  // '|' separates keys on one line, a value runs from the first blank, '=' right after the key
  // also starts one, and after '@' the whole rest of the line is the value, '|' and blanks
  // included. Key names match case-sensitively, and lines starting with '#' or '-' give nothing.
  struct {
    const char* line;
    std::vector<std::string> log;
  } const kCases[] = {
      {"Rows 4 | Columns 10", {"Rows[4]", "Columns[10]"}},
      {"Rows=4", {"Rows[4]"}},
      {"Rows = 4", {"Rows[= 4]"}},
      {"Name @ a|b ", {"Name[ a|b ]"}},
      {"Title @ Press a key | or two", {"Title[ Press a key | or two]"}},
      {" \tRows\t7 \t|", {"Rows[7]"}},
      {"Rows|Columns", {"Rows[Columns]"}},
      {"Rows", {"Rows[]"}},
      {"Rows 4|Columns", {"Rows[4]", "Columns[]"}},
      {"Unknown 5 | Rows 6", {"Rows[6]"}},
      {"rows 1", {}},
      {"# Rows 4", {}},
      {"-Rows 4", {}},
      {"", {}},
  };
  for (const auto& c : kCases) {
    g_aLog.clear();
    EXPECT_TRUE(Parse(c.line)) << c.line << ": " << m_szError;
    EXPECT_EQ(g_aLog, c.log) << c.line;
  }
}

TEST_F(CGcfgParserFile, NamedHandlerBeforeDefaultOneFirstNamedAndLastDefault) {
  // Of several named handlers the first one added wins (user 1), while of several defaults the
  // last one added wins (user 4); the named handler goes before the default.
  m_Parser.AddKeyHandler("Rows", LogKey, 1);
  m_Parser.AddKeyHandler("Rows", LogKey, 2);
  m_Parser.AddKeyHandler(nullptr, LogKey, 3);
  m_Parser.AddKeyHandler(nullptr, LogKey, 4);
  EXPECT_TRUE(Parse("Rows 1\nOther 2\n"));
  EXPECT_EQ(g_aLog, (std::vector<std::string>{"Rows[1]1", "Other[2]4"}));
}

TEST_F(CGcfgParserFile, BlockHandlerTakesItsKeysUntilTheBlockCloses) {
  m_Parser.AddBlockBeginHandler("Layout", BeginLayout);
  // "Rows 9" after the first block is not logged, because the handlers added in BeginLayout end
  // with that block; the second block shows keys can follow '{' on its line.
  EXPECT_TRUE(Parse("Layout {\nRows 4 | Columns 10\nTitle @ Press a key | or two\n}\nRows 9\nLayout { Cols 2\n}"));
  EXPECT_EQ(g_aLog, (std::vector<std::string>{"{Layout", "Rows[4]", "Columns[10]", "Title[ Press a key | or two]",
                                              "}Layout", "{Layout", "Cols[2]", "}Layout"}));
}

TEST_F(CGcfgParserFile, NestedBlocksReachOnlyTheHandlersOfTheirDepth) {
  m_Parser.AddBlockBeginHandler("Outer", BeginOuter);
  EXPECT_TRUE(Parse("Outer {\n Key a\n Inner {\n  Key b\n }\n Key c\n Inner {\n }\n}\nKey d\n"));
  // "Key[b]2" shows the inner block reaches only its own handler. The empty second Inner logs its
  // opening only, since nothing handles block ends here, and "Key d" after Outer closes reaches no
  // handler.
  EXPECT_EQ(g_aLog, (std::vector<std::string>{"{Outer", "Key[a]1", "{Inner", "Key[b]2", "Key[c]1", "{Inner"}));
}

TEST_F(CGcfgParserFile, UnhandledBlocksAreSkippedWithAllTheyHold) {
  m_Parser.AddKeyHandler(nullptr, LogKey);
  m_Parser.AddBlockBeginHandler("Layout", BeginLayout);
  // Other has no block handler, so its keys and the Layout nested in it are skipped even though
  // Layout has a handler.
  EXPECT_TRUE(Parse("Other {\n Rows 1\n Layout {\n  Rows 2\n }\n}\nRows 3\n"));
  EXPECT_EQ(g_aLog, (std::vector<std::string>{"Rows[3]"}));
}

TEST_F(CGcfgParserFile, FailuresNameTheirLine) {
  std::string deep;
  for (int i = 0; i < 16; ++i) deep += "B {\n";
  struct {
    std::string text;
    const char* message;
  } const kCases[] = {
      {"}", "Line 1: '}' without matching '{'"},
      {"a 1\nb 2\r\n}\n", "Line 3: '}' without matching '{'"},
      {"a 1\rb 2\r}", "Line 1: '}' without matching '{'"},
      {"A {\n} }", "Line 2: '}' without matching '{'"},
      {deep + "B {", "More than 16 levels"},
      {"a 1\n" + std::string(4095, 'x') + "\n", "Line 2 is longer than 4096 chars"},
      {std::string(4095, 'x'), "Line 1 is longer than 4096 chars"},
  };
  for (const auto& c : kCases) {
    EXPECT_FALSE(Parse(c.text)) << c.message;
    EXPECT_STREQ(m_szError, c.message);
  }
  // Sixteen blocks left open at the end of the file, followed by a 4094-char line, parse without
  // error.
  EXPECT_TRUE(Parse(deep + "\n" + std::string(4094, 'x'))) << m_szError;
  char error[256];
  // The message repeats the path as given, backslash included.
  EXPECT_FALSE(m_Parser.ParseFile("OSK\\osk.gcfg", SCharBuf(error)));
  EXPECT_STREQ(error, "Failed to open OSK\\osk.gcfg");
}

namespace {

CGcfgParser* g_pSeenInHandler = nullptr;

void ParseAnotherFile(const SGcfgItem&) {
  // The outer parser is current while this handler runs; the inner one must become current during
  // its own parse and hand back to the outer one after it.
  CGcfgParser* outer = CGcfgParser::GetCurrent();
  CGcfgParser inner;
  inner.AddKeyHandler(nullptr, [](const SGcfgItem&) { g_pSeenInHandler = CGcfgParser::GetCurrent(); });
  char error[256];
  EXPECT_TRUE(inner.ParseFile("other.gcfg", SCharBuf(error)));
  EXPECT_NE(g_pSeenInHandler, outer);
  EXPECT_EQ(CGcfgParser::GetCurrent(), outer);
  g_aLog.push_back("inner done");
}

}  // namespace

TEST_F(CGcfgParserFile, CurrentParserIsRestoredAfterEveryParse) {
  m_Folder.Add("other.gcfg", "Key 1");
  m_Parser.AddKeyHandler("Nest", ParseAnotherFile);
  EXPECT_TRUE(Parse("Nest now"));
  EXPECT_EQ(g_aLog, std::vector<std::string>{"inner done"});
  // Outside any parse there is no current parser, and this holds after a failed parse too.
  EXPECT_EQ(CGcfgParser::GetCurrent(), nullptr);
  EXPECT_FALSE(Parse("}"));
  EXPECT_EQ(CGcfgParser::GetCurrent(), nullptr);
}

TEST(CGcfgParserDeathTest, MoreThan256HandlersIsFatal) {
  CGcfgParser parser;
  // Filling all kMaxHandlers slots is allowed; the next add, named or not, ends the process with
  // code 1 and a message naming the source file.
  for (uint32_t i = 0; i < CGcfgParser::kMaxHandlers; ++i) parser.AddKeyHandler(nullptr, LogKey);
  EXPECT_EXIT(parser.AddKeyHandler("Rows", LogKey), testing::ExitedWithCode(1),
              "CGcfgParser\\.cpp\\([0-9]+\\): More than 256 gcfg handlers");
}
