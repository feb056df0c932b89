#include "Support/ChildProcess.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <thread>

CChildProcess::~CChildProcess() {
  if (m_nPid <= 0) return;
  kill(m_nPid, SIGKILL);
  waitpid(m_nPid, nullptr, 0);
}

int CChildProcess::WaitForExit(std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  rusage usage = {};
  while (wait4(m_nPid, &status, WNOHANG, &usage) == 0) {
    if (std::chrono::steady_clock::now() > end) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  m_nPid = -1;
  m_nPeakResident = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
