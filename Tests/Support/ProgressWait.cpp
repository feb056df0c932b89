#include "Support/ProgressWait.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

std::chrono::milliseconds Stretched(std::chrono::milliseconds limit, double factor) {
  return std::chrono::milliseconds((long long)(double(limit.count()) * factor));
}

}  // namespace

// The one-minute average lags a load that has just begun (a test run that starts its programs
// all at once): the threads running at this moment count too.
double MachineLoadPerCore() {
  std::ifstream file("/proc/loadavg");
  double average = 0.0, lastFive = 0.0, lastFifteen = 0.0;
  long running = 0;
  file >> average >> lastFive >> lastFifteen >> running;
  const double load = std::max(average, double(running));
  const long cores = sysconf(_SC_NPROCESSORS_ONLN);
  return std::max(1.0, cores > 0 ? load / double(cores) : 1.0);
}

std::chrono::milliseconds UnderLoad(std::chrono::milliseconds limit) { return Stretched(limit, MachineLoadPerCore()); }

long long CpuTicksOf(pid_t process) {
  std::ifstream file("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return -1;
  // The command's name, in parentheses, may hold spaces: the fields are counted after it.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  long long user = 0, system = 0;
  // After the name: state (3) ... user time (14) and system time (15).
  for (int index = 3; index <= 15 && fields >> field; ++index) {
    if (index == 14) user = std::stoll(field);
    if (index == 15) system = std::stoll(field);
  }
  return fields ? user + system : -1;
}

CProgressWait::CProgressWait(pid_t program, std::chrono::milliseconds limit, std::chrono::milliseconds stall,
                             LoadReader load)
    : m_nProgram(program),
      m_Limit(limit),
      m_Stall(stall),
      m_pLoad(load),
      m_Start(std::chrono::steady_clock::now()),
      m_LastProgress(m_Start),
      m_nCpuTicks(program > 0 ? CpuTicksOf(program) : -1),
      m_fLoad(load()) {}

bool CProgressWait::IsOver() {
  const auto now = std::chrono::steady_clock::now();
  // The most loaded moment of the wait decides: a load that eases late does not take back
  // the time the program lost before.
  m_fLoad = std::max(m_fLoad, m_pLoad());
  return now - m_Start > Stretched(m_Limit, m_fLoad) || Stuck(now);
}

bool CProgressWait::Stuck(std::chrono::steady_clock::time_point now) {
  if (m_nProgram <= 0) return false;
  const long long ticks = CpuTicksOf(m_nProgram);
  if (ticks != m_nCpuTicks) {
    m_nCpuTicks = ticks;
    m_LastProgress = now;
  }
  m_bStuck = now - m_LastProgress > Stretched(m_Stall, m_fLoad);
  return m_bStuck;
}

std::string CProgressWait::Describe() const {
  const auto waited = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_Start);
  std::ostringstream text;
  text.precision(2);
  if (m_bStuck) {
    text << "stuck: it has neither drawn nor used the processor for "
         << std::chrono::duration_cast<std::chrono::seconds>(Stretched(m_Stall, m_fLoad)).count() << " s";
  } else {
    text << "still working after " << waited.count() << " s, past its limit at a load of " << m_fLoad << " per core";
  }
  return text.str();
}
