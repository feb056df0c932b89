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
  // The exit status once the program ended within the time, -1 when it didn't.
  int WaitForExit(std::chrono::seconds limit);
  // The most memory the ended program had resident, in kilobytes; 0 before it ended.
  long GetPeakResidentKilobytes() const { return m_nPeakResident; }

 private:
  pid_t m_nPid;
  long m_nPeakResident = 0;
};
