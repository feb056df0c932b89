#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

// Starts a program with extra environment entries; -1 when it can't be started.
pid_t StartProgram(const std::vector<std::string>& command, const std::vector<std::string>& extraEnvironment,
                   posix_spawn_file_actions_t* actions = nullptr);
// What a shell command writes, without its trailing newlines.
std::string CommandOutput(const std::string& command);
bool IsInstalled(const char* program);

// A virtual X display (Xvfb) of its own, of that size in 24-bit colour, while it lives.
class CVirtualDisplay {
 public:
  CVirtualDisplay(int width, int height);
  ~CVirtualDisplay();
  CVirtualDisplay(const CVirtualDisplay&) = delete;
  CVirtualDisplay& operator=(const CVirtualDisplay&) = delete;

  // ":<number>"; empty when the server did not start.
  const std::string& GetName() const { return m_Name; }

 private:
  pid_t m_nPid = -1;
  std::string m_Name;
};
