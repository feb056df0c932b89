#include "Support/ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>

#include <thread>

#include "Support/ProgressWait.h"

CChildProcess::~CChildProcess() {
  if (m_nPid <= 0) return;
  kill(m_nPid, SIGKILL);
  waitpid(m_nPid, nullptr, 0);
}

int CChildProcess::WaitForExit(std::chrono::seconds limit) {
  CProgressWait wait(m_nPid, limit);
  int status = 0;
  while (waitpid(m_nPid, &status, WNOHANG) == 0) {
    if (wait.IsOver()) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  m_nPid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
