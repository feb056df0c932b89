#pragma once

#include <cstddef>

struct lua_State;

namespace Kestrom {

// What scripts read of a file: file:read and io.read with any of their formats ("*l", "*a",
// "*n", a count), and each line that file:lines and io.lines give. The library reads a number
// through the C library, which takes any run of digits into memory of its own, and a line or
// a whole file in one native loop where no hook reaches; these reads go in chunks instead,
// each held by the interpreter (so on the scripts' memory), and between chunks they look at
// the script's time; a number is what the C library's "%lf" reads ("inf", "nan" and "0x"
// numerals too). One call reads at most GetScriptReadBytes(), a script file's own bound. A
// read past any of them raises "<script>:<line>: <name>: <path>: " and what ran out: the time,
// the memory or the read's bound; the time's error names the read also where the time ran out
// as the read was called, or in the instructions of a loop just before its next read.
// Main thread only, while a script call runs.

size_t GetScriptReadBytes();

// Keeps the path of the io library's file on top of the stack for the messages of its reads.
void NoteScriptFilePath(lua_State* L, const char* path);
// Reads from the open file at the bottom of the stack with the formats that follow it (a line
// when none follows), as the library's read does: one value per format, nil for the first
// that finds nothing and none after it; nil, the message and the error number when the file
// fails. name: the function's name for messages ("file:read").
int ReadScriptFile(lua_State* L, const char* name);
// Pushes an iterator over the lines of the open file at the stack index, which closes the file
// after the last line when closeAtEnd is set, as the library's lines does.
void PushScriptFileLines(lua_State* L, int file, bool closeAtEnd, const char* name);

}  // namespace Kestrom
