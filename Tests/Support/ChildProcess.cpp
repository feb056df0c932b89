#include "Support/ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <string>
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
    ReadPeakMemory();
    if (wait.IsOver()) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  m_nPid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The kernel's high-water mark of the program's own memory since it began: a value that a
// started program's accounting after its exit would mix with its parent's.
void CChildProcess::ReadPeakMemory() {
  std::ifstream status("/proc/" + std::to_string(m_nPid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) m_nPeakMemory = std::max(m_nPeakMemory, std::stoll(line.substr(6)) * 1024);
  }
}
