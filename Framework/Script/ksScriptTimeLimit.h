#pragma once

struct lua_State;

namespace Kestrom {

// Each call from native code into script code may run the script for a few seconds; past
// that the script raises "<script>:<line>: ran past its time budget of 3 seconds", at every
// few instructions and at once after a pcall caught it, until the error reaches the native
// caller, which reports it. Time inside native methods that a script calls (a logo shown for
// its time, a loaded resource) is not the script's. Main thread only.
constexpr int kScriptTimeBudgetSeconds = 3;

// Sets the count hook of the interpreter; coroutines inherit it as they are made.
void InstallScriptTimeLimit(lua_State* L);

// One call from native code: a budget of its own while it lives, the caller's afterwards.
class CScriptCallTime {
 public:
  explicit CScriptCallTime(lua_State* L);
  ~CScriptCallTime();
  CScriptCallTime(const CScriptCallTime&) = delete;
  CScriptCallTime& operator=(const CScriptCallTime&) = delete;

 private:
  double m_fOuterStart;
  bool m_bOuterRunning;
  bool m_bOuterExpired;
};

// Around a native method called from script: its time is added back to the running budget.
double PauseScriptTime();
void ResumeScriptTime(double pausedAt);

}  // namespace Kestrom
