#pragma once

#include <cstddef>

#include "Framework/Script/ksLuaRef.h"

struct lua_State;

namespace Kestrom {

// The program's Lua interpreter, with the libraries that scripts use: base (with coroutine),
// package, table, io, string, math and debug. There is no os library, and io.popen and
// package.loadlib are gone: scripts are content a player can swap, so they neither run
// commands nor load native code; what else they may not do (write files, load precompiled
// chunks, match without bound, run past their time) is in ksScriptRestrictions.h,
// ksScriptPatterns.h and ksScriptTimeLimit.h. While script code runs, the interpreter may
// hold kScriptMemoryLimit bytes: past that an allocation fails, which the script sees as
// Lua's "not enough memory" error and its caller reports as a script error. Native code
// outside script calls is never refused. The global ".me" points back at the state. Main
// thread only.
constexpr size_t kScriptMemoryLimit = size_t{64} << 20;

class CLuaState {
 public:
  // Becomes the current state.
  CLuaState();
  // Leaves no current state behind.
  ~CLuaState();
  CLuaState(const CLuaState&) = delete;
  CLuaState& operator=(const CLuaState&) = delete;

  lua_State* GetState() const { return m_pState; }
  // The globals table.
  const LuaRef& GetGlobals() const { return m_Globals; }
  // What the interpreter holds, in bytes.
  size_t GetMemoryInUse() const { return m_nMemoryInUse; }

 private:
  void OpenLibraries();

  size_t m_nMemoryInUse = 0;  // before the state, whose allocator counts in it
  lua_State* m_pState;
  LuaRef m_Globals;
};

// The state every LuaRef and call routine works on; null when there is none. Set by the
// state's constructor and by whatever is about to run script code of a state.
CLuaState* GetCurrentLuaState();
void SetCurrentLuaState(CLuaState* state);
// The current state's interpreter, or null.
lua_State* GetCurrentLua();

// Takes the text of a script error. Starts as CScriptManager::ScriptError, which is fatal;
// with none set, script errors are fatal with "Lua nError: ...".
using ScriptErrorCallback = void (*)(const char* text);
ScriptErrorCallback GetScriptErrorCallback();
void SetScriptErrorCallback(ScriptErrorCallback callback);
void ResetScriptErrorCallback();

// The state whose ".me" global the interpreter holds, when that is a live state of this
// interpreter; null otherwise (a script may have overwritten ".me").
CLuaState* GetExposedSelf(lua_State* L);

// The interpreter's allocator: the program's ordinary heap. user: the size_t of the bytes in
// use, which it keeps; while script code runs, a block that would take them past
// kScriptMemoryLimit is not given (shrinking always is).
void* LuaAllocator(void* user, void* block, size_t oldSize, size_t newSize);

// Loads and runs a zero-terminated script text under the chunk name. 0: it ran; 1: it did
// not load or raised an error, whose text went to the script-error callback.
int RunScriptBuffer(CLuaState* state, const char* text, const char* chunkName);

// Hands a script error to the script-error callback; with no callback it is fatal.
void ReportScriptError(const char* text);
// The same with the error value on top of the stack, which is popped; status: what the
// failed load or call gave.
void ReportScriptError(lua_State* L, int status);

// The text of the value at a stack index for messages: a string or number as text, any
// other value as its type name.
const char* LuaValueText(lua_State* L, int index);

}  // namespace Kestrom
