#pragma once

#include <sys/types.h>

#include <chrono>

// A started program; one still running when this goes is killed.
class CChildProcess {
 public:
  explicit CChildProcess(pid_t pid) : m_nPid(pid) {}
  ~CChildProcess();
  CChildProcess(const CChildProcess&) = delete;
  CChildProcess& operator=(const CChildProcess&) = delete;

  bool IsStarted() const { return m_nPid > 0; }
  // 0 once it has ended.
  pid_t GetPid() const { return m_nPid > 0 ? m_nPid : 0; }
  // The exit status once the program ended within the time (stretched with the machine's
  // load), -1 when it didn't or when it stopped using the processor without ending.
  int WaitForExit(std::chrono::seconds limit);
  // The most memory the program held at once (its peak resident set, in bytes), as last read
  // while WaitForExit waited: read every 50 ms, it misses at most what the last moments took.
  long long GetPeakMemory() const { return m_nPeakMemory; }

 private:
  void ReadPeakMemory();

  pid_t m_nPid;
  long long m_nPeakMemory = 0;
};
