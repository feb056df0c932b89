#pragma once

#include <cstddef>
#include <string>

struct lua_State;

namespace Kestrom {

// Scripts are content a player can replace: they get the functions that start-up scripts and
// mods need, from a list of what is given, and nothing else of the libraries. Among them
// nothing reaches an unguarded library function back (no debug library but traceback, no
// load, loadfile, dofile or getfenv), nothing writes a file, nothing loads native code, and
// no script function can become a finalizer (which Lua runs with hooks off, where the time
// limit can't stop it). What is given through a guard raises a script error for what it
// refuses:
// - io.open in a mode other than reading, io.output with an argument;
// - reading what can keep the reader waiting where no hook reaches it: the standard input
//   (io.read and io.lines while it is the default input, read and lines of a file that is
//   the standard input), and any path that is no regular file (a terminal, a pipe, a device)
//   given to io.open, io.input or io.lines: the path is opened once, without waiting, and the
//   file opened is what is checked;
// - loadstring of a precompiled chunk (one that starts with "\27Lua"): the interpreter loads
//   those without checking them;
// - output (print, io.write, file:write) past kScriptOutputBytes in the interpreter's life.
// Reads of files (file:read, io.read, the lines of file:lines and io.lines) are the
// framework's own, on the scripts' memory and time and within one read's bound
// (ksScriptFileReads.h).
// print, xpcall and error are the framework's own: print counts what it writes, xpcall hands
// its handler the error after the failed call's frames are gone, and leaves the handler out
// for an error that ends a call past its time budget or out of memory, and error keeps
// where it raised a value that is no text (the library raises such a value with no place).
// The metatables of files (like those of the framework's handles) are protected,
// getmetatable answering their type name, and a file's methods are a table of their own.
// string.rep of an empty string gives it at once instead of repeating nothing for as long as
// it is asked. Patterns are matched on a work budget (ksScriptPatterns.h).
constexpr size_t kScriptOutputBytes = size_t{1} << 20;

// Leaves the opened libraries with what is given, as it is given.
void RestrictScriptLibraries(lua_State* L);

// Takes bytes of output that script code causes from what scripts may still write; past
// kScriptOutputBytes it raises "<name>: scripts may write at most 1 MB of output".
void SpendScriptOutput(lua_State* L, const char* name, size_t bytes);
// For a native method that a script called and that has no script state at hand: writes its
// message to the standard output on the same allowance while a script call runs. Past the
// allowance nothing is written and "<name>: scripts may write at most 1 MB of output" is
// reported as a script error at the calling script's line, as a bad argument is.
void PrintScriptMessage(const char* name, const char* format, ...) __attribute__((format(printf, 2, 3)));

// For the error value on top of the stack, when it is what error() last raised and no text:
// "<script>:<line>: error object is a <type> value"; empty otherwise. The interpreter is
// asked for no memory, so it serves when a script ran out of it.
std::string RaisedValueText(lua_State* L);

// Sets "__metatable" of the metatable on top of the stack to the type name, so that scripts
// can neither read nor replace it.
void ProtectMetatable(lua_State* L, const char* typeName);

}  // namespace Kestrom
