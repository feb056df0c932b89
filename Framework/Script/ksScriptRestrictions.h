#pragma once

struct lua_State;

namespace Kestrom {

// Scripts are content a player can replace: they read files but never write them, they load
// source text only, no script code of theirs runs where the time limit can't stop it, and
// they can't take away the time limit's hook or reach the interpreter's insides. What is
// refused raises a script error:
// - io.open in a mode other than reading, io.output with an argument, io.tmpfile;
// - reading what can keep the reader waiting where no hook reaches it: the standard input
//   (io.read and io.lines while it is the default input, read and lines of io.stdin,
//   loadfile and dofile without a file name), and any path that is no regular file (a
//   terminal, a pipe, a device) given to io.open, io.input, io.lines, loadfile or dofile;
// - loadstring, load, loadfile and dofile of a precompiled chunk (one that starts with
//   "\27Lua"): the interpreter loads those without checking them;
// - debug.sethook, getregistry, getfenv, setfenv, setlocal and debug.debug, and
//   debug.setmetatable on a userdata or on a value whose metatable is protected.
// Lua runs finalizers with hooks off, so no script function may become one: newproxy is
// gone, and the metatables of files (like those of the framework's handles) are protected,
// getmetatable answering their type name; debug.getmetatable is getmetatable. xpcall's
// message handler is left out for an error that ends a call past its time budget, as the
// handler would then run inside the hook, where no hook runs. string.rep of an empty string
// gives it at once instead of repeating nothing for as long as it is asked. Patterns are
// matched on a work budget (ksScriptPatterns.h).

// Replaces the functions above in the opened libraries.
void RestrictScriptLibraries(lua_State* L);

// Sets "__metatable" of the metatable on top of the stack to the type name, so that scripts
// can neither read nor replace it.
void ProtectMetatable(lua_State* L, const char* typeName);

}  // namespace Kestrom
