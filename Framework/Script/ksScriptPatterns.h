#pragma once

struct lua_State;

namespace Kestrom {

// string.find, match, gmatch and gsub as scripts get them: Lua's patterns with Lua's results,
// matched on a work budget. The interpreter's own matcher backtracks without limit on the
// native stack, where neither the time limit's hook nor anything else reaches it: a pattern
// of a few repeated items, or one repeated item over a long subject, could run for hours.
// Here every step of the matcher is counted (an item tried at a position, a character
// scanned or compared), and a call raises "<function>: pattern too complex" when
// - the pattern has more than kMaxPatternItems captures and repeated items, the matcher's
//   depth on the native stack, which is refused before matching starts, or
// - it takes more than kMaxPatternSteps steps (a fraction of a second); for gsub that is
//   all its matches together, for gmatch each call of the iterator.
// A plain find (no special character, or a true fourth argument) never backtracks and
// counts nothing.
constexpr int kMaxPatternItems = 200;
constexpr long kMaxPatternSteps = 20000000;

// Replaces the four functions in the opened string library.
void OpenScriptPatterns(lua_State* L);

}  // namespace Kestrom
