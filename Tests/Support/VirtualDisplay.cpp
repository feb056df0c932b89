/*
 * Starts programs with posix_spawnp, collects shell command output, and runs an Xvfb server for
 * the life of a CVirtualDisplay. The display's constructor gives the server a pipe as fd 3 and
 * reads the display number it writes there. m_Name is set only when a number and a newline
 * arrived. The destructor stops and reaps the server whenever it started.
 */
#include "Support/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

namespace {

const int kServerStartMs = 60000;

}  // namespace

pid_t StartProgram(const std::vector<std::string>& command, const std::vector<std::string>& extraEnvironment,
                   posix_spawn_file_actions_t* actions) {
  // The extra entries are placed before the inherited environment.
  std::vector<std::string> environment(extraEnvironment);
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  std::vector<char*> arguments;
  // posix_spawnp takes char*, hence the const_cast; the pointers stay valid because command and
  // environment outlive the call.
  for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);
  std::vector<char*> variables;
  for (const std::string& entry : environment) variables.push_back(const_cast<char*>(entry.c_str()));
  variables.push_back(nullptr);
  pid_t pid = -1;
  // This returns -1 when the spawn fails; the p variant searches PATH for the program.
  if (posix_spawnp(&pid, arguments[0], actions, nullptr, arguments.data(), variables.data()) != 0) return -1;
  return pid;
}

std::string CommandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[256];
  while (fgets(buffer, sizeof(buffer), pipe)) output += buffer;
  pclose(pipe);
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

// command -v prints nothing for a program the shell can't find.
bool IsInstalled(const char* program) { return !CommandOutput(std::string("command -v ") + program).empty(); }

CVirtualDisplay::CVirtualDisplay(int width, int height) {
  int fds[2];
  // Without a pipe, nothing is started.
  if (pipe(fds) != 0) return;
  // Out of the way of fd 3, where the server writes its number.
  for (int& fd : fds) {
    // F_DUPFD gives the lowest free descriptor from 10 up; for example, a pipe of 3 and 4 becomes
    // 10 and 11.
    const int moved = fcntl(fd, F_DUPFD, 10);
    close(fd);
    fd = moved;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The server drops the read end, so only this process holds it.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  // For example, 1280 by 720 gives "1280x720x24", a 24-bit depth.
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  m_nPid = StartProgram({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", screen}, {}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  // Closing the write end here lets the read below see end of file once the server closes fd 3 or
  // exits.
  close(fds[1]);
  // The server writes the number, then a newline; closing before the newline, or staying
  // silent for a minute, fails it.
  std::string number;
  char c = 0;
  pollfd server{fds[0], POLLIN, 0};
  while (poll(&server, 1, kServerStartMs) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  // For example, "1\n" gives ":1"; otherwise m_Name stays as it was, though a started server is
  // still stopped by the destructor.
  if (m_nPid > 0 && c == '\n' && !number.empty()) m_Name = ":" + number;
}

CVirtualDisplay::~CVirtualDisplay() {
  // There is no server to stop when the spawn failed or never ran.
  if (m_nPid <= 0) return;
  kill(m_nPid, SIGTERM);
  // waitpid reaps the server, so no zombie process remains.
  waitpid(m_nPid, nullptr, 0);
}
