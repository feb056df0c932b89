#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

// The machine's load per core, at least 1: its one-minute average, or the threads running at
// this moment where they are more.
double MachineLoadPerCore();

// How long a wait that takes the limit on an idle machine may take on this one now: the limit
// times the machine's load per core.
std::chrono::milliseconds UnderLoad(std::chrono::milliseconds limit);

// A wait on a program that tells a slow program from a stuck one. It is over once its limit,
// stretched by the machine's load, has passed; or sooner, once a program that it follows (by
// its process) has neither drawn nor used the processor for the stall limit, stretched alike.
// A program that is not followed (no process given) is never taken for stuck. The load is
// read from the machine unless a test gives its own.
class CProgressWait {
 public:
  using LoadReader = double (*)();

  // A program that neither draws nor computes for the stall limit is stuck: loading the
  // content or making the device keeps its threads busy, and a frame comes many times a second.
  static constexpr std::chrono::seconds kStallLimit{20};

  CProgressWait(pid_t program, std::chrono::milliseconds limit, std::chrono::milliseconds stall = kStallLimit,
                LoadReader load = MachineLoadPerCore);

  bool IsOver();
  // The program drew something.
  void Drew() { m_LastProgress = std::chrono::steady_clock::now(); }
  // Why the wait ended, for a failure's message.
  std::string Describe() const;

 private:
  bool Stuck(std::chrono::steady_clock::time_point now);

  pid_t m_nProgram;
  std::chrono::milliseconds m_Limit, m_Stall;
  LoadReader m_pLoad;
  std::chrono::steady_clock::time_point m_Start, m_LastProgress;
  long long m_nCpuTicks = -1;
  double m_fLoad = 1.0;
  bool m_bStuck = false;
};

// The processor time a process has used, in clock ticks; -1 when it can't be read (it ended).
long long CpuTicksOf(pid_t process);
