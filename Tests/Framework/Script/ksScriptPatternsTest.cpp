/*
 * Tests the framework's pattern functions behind string.find, match, gmatch and gsub. Their
 * results must equal stock Lua's, and malformed patterns must give Lua's messages at the calling
 * script line. Patterns beyond kMaxPatternItems repeated items or captures, and matches that
 * outrun a work budget, must fail as "pattern too complex" naming the function. Each case is a
 * chunk or expression run in one kit: Run gives the error text, empty when the chunk ran, and Eval
 * gives a value as text.
 */
#include "Framework/Script/ksScriptPatterns.h"

#include <gtest/gtest.h>

#include <string>

#include "Support/ScriptTestKit.h"

using TestSupport::CScriptTestKit;

namespace {

// Every result of the expression, each as tostring gives it, joined by commas.
std::string Results(CScriptTestKit& kit, const std::string& expression) {
  // The vararg wrapper counts every result with select('#'), trailing nils included, and the
  // parentheses around select keep only its first value. So string.find('hello', 'xyz') gives one
  // nil, shown as "nil", and string.find('hello world', 'o w') gives "5,7".
  return kit.Eval(
      "(function(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end "
      "return table.concat(t, ',') end)(" +
      expression + ")");
}

}  // namespace

// The functions give what Lua's own give, for every kind of item, capture and replacement.
TEST(ScriptPatterns, MatchAsLuaMatches) {
  CScriptTestKit kit;
  // Some edge cases: an init of 10 on a 5-byte subject is taken as its end, so the empty pattern
  // matches there as "6,5". gsub with an empty pattern matches once before each byte and once at
  // the end, so 'abc' gives 4. A false from a replacement function keeps the match, and
  // gmatch('x*') on 'abc' yields 4 empty matches.
  const struct {
    const char* expression;
    const char* results;
  } kCases[] = {
      {"string.find('hello world', 'o w')", "5,7"},
      {"string.find('hello', 'l+')", "3,4"},
      {"string.find('a.b', '.', 1, true)", "2,2"},
      {"string.find('hello', 'xyz')", "nil"},
      {"string.find('hello', 'l', -2)", "4,4"},
      {"string.find('hello', '', 10)", "6,5"},
      {"string.find('hello', '^h', 2)", "nil"},
      {"string.find('key = value', '(%w+)%s*=%s*(%w+)')", "1,11,key,value"},
      {"('THE (quick) fox'):find('%f[%l]%a+')", "6,10"},
      {"string.match('  trim me  ', '^%s*(.-)%s*$')", "trim me"},
      {"string.match('hello', '()ll()')", "3,5"},
      {"string.match('f(a(b)c)d', '%b()')", "(a(b)c)"},
      {"string.match('THE (quick) fox', '%f[%a]%a+')", "THE"},
      {"string.match('abcabc', '(abc)%1')", "abc"},
      {"string.match('2024-01-05', '(%d+)-(%d+)-(%d+)$')", "2024,01,05"},
      {"string.match('[tag]', '%[(.-)%]')", "tag"},
      {"string.match('a]b', '[]]')", "]"},
      {"string.match('a-b', '[%-]')", "-"},
      {"string.match('aZ', '[^%l]')", "Z"},
      {"string.match('x7', '[a-z][0-9]')", "x7"},
      {"string.match('hello', 'x?h')", "h"},
      {"string.match('aaa', 'a-$')", "aaa"},
      {"string.find('a\\0b', '%z')", "2,2"},
      {"string.match('abc', '(a)(b)(c)')", "a,b,c"},
      {"string.gsub('hello world', 'o', '0')", "hell0 w0rld,2"},
      {"string.gsub('hello world', '(%w+)', '<%1>')", "<hello> <world>,2"},
      {"string.gsub('abc', '%w', '%0%0')", "aabbcc,3"},
      {"string.gsub('abc', '%w', '%%')", "%%%,3"},
      {"string.gsub('abc', '', '-')", "-a-b-c-,4"},
      {"string.gsub('hello world', '%w+', {hello = 'HI'})", "HI world,2"},
      {"string.gsub('abc', '%w', function(c) return c:upper() end)", "ABC,3"},
      {"string.gsub('abc', '%w', function(c) if c == 'b' then return false end return '.' end)", ".b.,3"},
      {"string.gsub('aaa', '^a', 'b')", "baa,1"},
      {"string.gsub('abc', '%w', 'x', 2)", "xxc,2"},
      {"string.gsub(12345, 3, 0)", "12045,1"},
      {"(function() local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do t[#t + 1] = k .. v end "
       "return table.concat(t, ' ') end)()",
       "a1 b2"},
      {"(function() local n = 0 for w in ('abc'):gmatch('x*') do n = n + 1 end return n end)()", "4"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Results(kit, c.expression), c.results) << c.expression;
  }
}

// Every message carries "test:1:", the chunk and line of the script's call, and not a place in
// native code. 33 empty captures are one past Lua's 32.
TEST(ScriptPatterns, MalformedPatternsAreErrorsOfTheCallingLine) {
  CScriptTestKit kit;
  const struct {
    const char* code;
    const char* error;
  } kCases[] = {
      {"string.match('a', '%')", "test:1: malformed pattern (ends with '%')"},
      {"string.match('a', '[a')", "test:1: malformed pattern (missing ']')"},
      {"string.match('a', '(a')", "test:1: unfinished capture"},
      {"string.match('a', 'a)')", "test:1: invalid pattern capture"},
      {"string.find('a', '%1')", "test:1: invalid capture index"},
      {"string.gsub('abc', '%w', '%2')", "test:1: invalid capture index"},
      {"string.match('a', '%f')", "test:1: missing '[' after '%f' in pattern"},
      {"string.match('a', '%b')", "test:1: unbalanced pattern"},
      {"string.match('a', string.rep('()', 33))", "test:1: too many captures"},
      {"string.gsub('a', 'a', true)", "test:1: bad argument #3 to 'gsub' (string/function/table expected)"},
      {"string.gsub('a', 'a', function() return {} end)", "test:1: invalid replacement value (a table)"},
      {"string.find(nil, 'a')", "test:1: bad argument #1 to 'find' (string expected, got nil)"},
  };
  for (const auto& c : kCases) EXPECT_EQ(kit.Run(c.code), c.error) << c.code;
}

// The matcher recurses once per capture or repeated item: patterns with more of those than
// the limit are refused before it starts, in every function and in method calls.
TEST(ScriptPatterns, PatternsDeeperThanTheLimitAreAScriptError) {
  // Cases exactly at kMaxPatternItems must run, and one more must fail. Plain find and the escaped
  // '%-' count no repeated items. 101 captures fail as too complex rather than as too many
  // captures, so the check comes before any matching.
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

// Patterns within the depth limit whose backtracking would outlast the program: a few
// repeated items over a short subject, or one over a long one.
TEST(ScriptPatterns, MatchingPastTheWorkBudgetIsAScriptError) {
  // The first two never match, and each added repeated item multiplies the backtracking over a
  // short subject. 'a*b' over a million a's restarts at every position and rescans the rest.
  // '%b()' over unclosed parentheses works the same way.
  CScriptTestKit kit;
  const struct {
    const char* code;
    const char* error;
  } kCases[] = {
      {"string.find(string.rep('a', 60), string.rep('a-', 60) .. 'b')", "test:1: string.find: pattern too complex"},
      {"string.match(string.rep('a', 30), string.rep('a*', 30) .. 'b')", "test:1: string.match: pattern too complex"},
      {"string.find(string.rep('a', 1000000), 'a*b')", "test:1: string.find: pattern too complex"},
      {"string.gsub(string.rep('a', 1000000), '.-b', '')", "test:1: string.gsub: pattern too complex"},
      {"for w in string.gmatch(string.rep('a', 1000000), 'a*b') do end", "test:1: string.gmatch: pattern too complex"},
      {"string.find(string.rep('(', 100000), '%b()')", "test:1: string.find: pattern too complex"},
      // Long subjects whose work grows with their length stay within it.
      {"assert(select(2, string.gsub(string.rep('ab ', 100000), '%s+', '')) == 100000)", ""},
      {"assert(string.find(string.rep('a', 1000000) .. 'b', string.rep('a', 1000) .. 'b', 1, true) == 999001)", ""},
      {"assert(string.match(string.rep('a', 1000000) .. '=1', '^(%a+)=(%d)$'))", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(kit.Run(c.code), c.error) << c.code;
}
