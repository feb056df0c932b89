#pragma once

#include <functional>

struct lua_State;

namespace Kestrom {

// Script code runs on a budget of time, whatever it is spent in: script code, library
// functions, native methods a script calls. It is the main thread's processor time, so that a
// busy machine doesn't end a script that works as much as ever. The budget belongs to the call
// from native code that started running script code; whatever runs inside it (a require, a
// loader, a native method that calls back into scripts) shares it. Past it the script raises
// "<script>:<line>: ran past its time budget of 3 seconds", the line being that of the nearest
// script function wherever the time ran out: at every function call and every few
// instructions, and at once after a pcall caught it, until the error reaches the native
// caller, which reports it. While a start-up runs (CScriptStartupTime), all its calls together
// have kScriptStartupBudgetSeconds, and a close request ends it at the next check. A call that
// waits rather than works (a native method that blocks) ends after kScriptWaitSeconds of the
// wall clock. The one time that is not the script's is the time pictures are loaded and shown
// to the player (logo shows), up to kScriptShowSeconds a call; a show still running then ends.
// Main thread only.
constexpr int kScriptTimeBudgetSeconds = 3;
constexpr int kScriptStartupBudgetSeconds = 10;
constexpr int kScriptWaitSeconds = 20;
constexpr int kScriptShowSeconds = 60;

// Sets the hook of the interpreter; coroutines inherit it as they are made.
void InstallScriptTimeLimit(lua_State* L);

// One call from native code into script code. The outermost one starts a budget, which
// every call made while it lives shares.
class CScriptCallTime {
 public:
  explicit CScriptCallTime(lua_State* L);
  ~CScriptCallTime();
  CScriptCallTime(const CScriptCallTime&) = delete;
  CScriptCallTime& operator=(const CScriptCallTime&) = delete;

 private:
  bool m_bOutermost;
};

// The start-up's scripts: every call made while it lives counts against one budget, and
// stopRequested (asked a few times a second while script code runs) ends them all when it
// answers true, say when the player closes the window. Ending so is no script error.
class CScriptStartupTime {
 public:
  explicit CScriptStartupTime(std::function<bool()> stopRequested);
  ~CScriptStartupTime();
  CScriptStartupTime(const CScriptStartupTime&) = delete;
  CScriptStartupTime& operator=(const CScriptStartupTime&) = delete;
};

// Whether a call from native code into script code is running.
bool IsScriptCallRunning();
// Whether the running call has used up its budget (or was stopped).
bool IsPastScriptTime();
// Whether a stop request ended the start-up's scripts.
bool IsScriptStartupStopped();
// For a native method that a script called: raises the budget's error, placed at the
// calling script's line, when the call has run past its time.
void RaiseIfPastScriptTime(lua_State* L);
// The same for a native function that works long in a loop of its own, the error's text
// naming what it was doing: "<script>:<line>: <doing>: ran past its time budget of 3 seconds".
void RaiseIfPastScriptTime(lua_State* L, const char* doing);
// A native function that raises the budget's error itself, naming what it was doing, before it
// does anything that takes time: a call of it is let start past the time, so that its own
// error is the one raised.
void MarkTimedInside(int (*function)(lua_State* L));

// Around the showing of a picture while a script call runs, its loading included: the time
// is not the script's, as far as the call's allowance for shows reaches.
class CScriptShowTime {
 public:
  CScriptShowTime();
  ~CScriptShowTime();
  CScriptShowTime(const CScriptShowTime&) = delete;
  CScriptShowTime& operator=(const CScriptShowTime&) = delete;

  // The allowance is used up: the show should end.
  bool IsOver() const;

 private:
  double m_fStart;
  double m_fWorkStart;
};

// The two clocks the budget reads, in seconds: the wall clock and the main thread's processor
// time. Tests put clocks of their own in; null restores the real ones.
using ScriptClock = double (*)();
void SetScriptClocks(ScriptClock wall, ScriptClock work);
// The main thread's processor time as the budgets read it.
double GetScriptWorkTime();

}  // namespace Kestrom
