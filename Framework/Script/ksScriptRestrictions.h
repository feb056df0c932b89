#pragma once

struct lua_State;

namespace Kestrom {

// Scripts are content a player can replace: they read files but never write them, their
// patterns are bounded before the matcher recurses on the native stack, and they can't take
// away the time limit's hook. What is refused raises a script error:
// - io.open in a mode other than reading, io.output with an argument, io.tmpfile;
// - string.find (unless plain), match, gmatch and gsub with a pattern of more than
//   kMaxPatternItems items that make the matcher recurse ("pattern too complex");
// - debug.sethook.
constexpr int kMaxPatternItems = 200;

// Replaces the functions above in the opened libraries.
void RestrictScriptLibraries(lua_State* L);

}  // namespace Kestrom
