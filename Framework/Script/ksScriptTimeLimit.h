#pragma once

struct lua_State;

namespace Kestrom {

// Each call from native code into script code may work for a few seconds, and the time
// counts whatever it is spent in: script code, library functions, native methods a script
// calls. It is the main thread's processor time, so that a busy machine doesn't end a script
// that works as much as ever; a call that waits rather than works (a native method that blocks)
// ends after kScriptWaitSeconds of the wall clock. Past either the script raises "<script>:<line>: ran past its time
// budget of 3 seconds", at every function call and every few instructions, and at once after a pcall caught it, until
// the error reaches the native caller, which reports it. The one time that is not the script's is the time pictures are
// shown to the player (logo shows), up to kScriptShowSeconds a call; a show still running then ends. Main thread only.
constexpr int kScriptTimeBudgetSeconds = 3;
constexpr int kScriptWaitSeconds = 20;
constexpr int kScriptShowSeconds = 60;

// Sets the hook of the interpreter; coroutines inherit it as they are made.
void InstallScriptTimeLimit(lua_State* L);

// One call from native code: a budget of its own while it lives, the caller's afterwards.
class CScriptCallTime {
 public:
  explicit CScriptCallTime(lua_State* L);
  ~CScriptCallTime();
  CScriptCallTime(const CScriptCallTime&) = delete;
  CScriptCallTime& operator=(const CScriptCallTime&) = delete;

 private:
  double m_fOuterWorkDeadline;
  double m_fOuterWaitDeadline;
  double m_fOuterShowLeft;
  bool m_bOuterRunning;
  bool m_bOuterExpired;
};

// Whether a call from native code into script code is running.
bool IsScriptCallRunning();
// Whether the running call has used up its budget.
bool IsPastScriptTime();
// For a native method that a script called: raises the budget's error, placed at the
// calling script's line, when the call has run past its time.
void RaiseIfPastScriptTime(lua_State* L);

// Around the showing of a picture while a script call runs: the time is not the script's,
// as far as the call's allowance for shows reaches.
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

}  // namespace Kestrom
