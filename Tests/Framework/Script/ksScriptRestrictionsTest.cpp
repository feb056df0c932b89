#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Framework/Script/ksScriptRestrictions.h"
#include "Framework/Script/ksScriptTimeLimit.h"
#include "Support/ScriptTestKit.h"
#include "Support/TempFolder.h"

using TestSupport::CScriptTestKit;

// Scripts read files but never write them; the other io functions are as they were.
TEST(ScriptRestrictions, FilesOpenForReadingOnly) {
  CTempFolder folder;
  const std::string existing = folder.Write("note.txt", "first line\n");
  const std::string created = folder.GetPath() + "/created.txt";
  CScriptTestKit kit;
  const struct {
    std::string code;
    std::string error;  // empty: it runs
  } kCases[] = {
      {"assert(io.open('" + existing + "'):read('*l') == 'first line')", ""},
      {"assert(io.open('" + existing + "', 'rb'))", ""},
      {"for line in io.lines('" + existing + "') do end", ""},
      {"io.input('" + existing + "') assert(io.read('*l') == 'first line')", ""},
      {"assert(io.output() == io.stdout) io.write('')", ""},
      {"io.open('" + created + "', 'w')", "test:1: io.open: scripts may not write files (mode \"w\")"},
      {"io.open('" + created + "', 'wb')", "test:1: io.open: scripts may not write files (mode \"wb\")"},
      {"io.open('" + created + "', 'a')", "test:1: io.open: scripts may not write files (mode \"a\")"},
      {"io.open('" + existing + "', 'r+')", "test:1: io.open: scripts may not write files (mode \"r+\")"},
      {"io.open('" + existing + "', 'w+')", "test:1: io.open: scripts may not write files (mode \"w+\")"},
      {"io.output('" + created + "')", "test:1: io.output: scripts may not write files"},
      {"io.output(io.stderr)", "test:1: io.output: scripts may not write files"},
      {"io.tmpfile()", "test:1: io.tmpfile: not open to scripts"},
      {"debug.sethook()", "test:1: debug.sethook: not open to scripts"},
  };
  for (const auto& c : kCases) EXPECT_EQ(kit.Run(c.code), c.error) << c.code;
  EXPECT_FALSE(std::filesystem::exists(created));
  EXPECT_EQ(folder.Read("note.txt"), "first line\n");
}

// The matcher recurses once per capture or repeated item: patterns with more of those than
// the limit are refused before it starts, in every function and in method calls.
TEST(ScriptRestrictions, PatternsDeeperThanTheLimitAreAScriptError) {
  CScriptTestKit kit;
  const std::string limit = std::to_string(Kestrom::kMaxPatternItems);
  const std::string over = std::to_string(Kestrom::kMaxPatternItems + 1);
  const struct {
    std::string code;
    std::string error;
  } kCases[] = {
      {"assert(string.find(string.rep('a', " + limit + "), string.rep('a?', " + limit + ") .. '$'))", ""},
      {"assert(string.match('ab', '(a)(b)') == 'a')", ""},
      {"assert(string.find(string.rep('-', 1000), string.rep('-', 1000), 1, true) == 1)", ""},
      {"assert(('a-b'):gsub('%-', '+') == 'a+b')", ""},
      {"string.find('a', string.rep('a?', " + over + "))", "test:1: string.find: pattern too complex"},
      {"string.find('a', string.rep('a?', " + over + "), 1, false)", "test:1: string.find: pattern too complex"},
      {"string.match('a', string.rep('(a)', 101))", "test:1: string.match: pattern too complex"},
      {"string.gmatch('a', string.rep('a*', " + over + "))", "test:1: string.gmatch: pattern too complex"},
      {"string.gsub('a', string.rep('a-', " + over + "), '')", "test:1: string.gsub: pattern too complex"},
      {"('a'):find(string.rep('a+', " + over + "))", "test:1: string.find: pattern too complex"},
      // Without the limit, this one overflows the native stack.
      {"string.find(string.rep('a', 200000), string.rep('a?', 200000) .. string.rep('a', 200000))",
       "test:1: string.find: pattern too complex"},
  };
  for (const auto& c : kCases) EXPECT_EQ(kit.Run(c.code), c.error) << c.code.substr(0, 80);
}

// A script that never ends is stopped after its budget, even one that catches the error.
TEST(ScriptTimeLimit, AnEndlessScriptIsAScriptErrorNamingIt) {
  CScriptTestKit kit;
  const std::string expected =
      "ran past its time budget of " + std::to_string(Kestrom::kScriptTimeBudgetSeconds) + " seconds";
  for (const char* code : {"while true do end", "while true do pcall(function() while true do end end) end"}) {
    const std::string error = kit.Run(code);
    EXPECT_EQ(error.rfind("test:1: ", 0), 0u) << code << ": " << error;
    EXPECT_NE(error.find(expected), std::string::npos) << code << ": " << error;
  }
  EXPECT_EQ(kit.Run("x = 0 for i = 1, 100000 do x = x + i end"), "") << "the next call has a budget of its own";
}
