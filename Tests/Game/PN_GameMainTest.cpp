#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Support/TempFolder.h"
#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

extern char** environ;

namespace {

// Starts a program with extra environment entries; -1 when it can't be started.
pid_t Start(const std::vector<std::string>& command, const std::vector<std::string>& extraEnvironment,
            posix_spawn_file_actions_t* actions = nullptr) {
  std::vector<std::string> environment(extraEnvironment);
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  std::vector<char*> arguments;
  for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);
  std::vector<char*> variables;
  for (const std::string& entry : environment) variables.push_back(const_cast<char*>(entry.c_str()));
  variables.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, arguments[0], actions, nullptr, arguments.data(), variables.data()) != 0) return -1;
  return pid;
}

std::string Output(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[256];
  while (fgets(buffer, sizeof(buffer), pipe)) output += buffer;
  pclose(pipe);
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

// A started program; one still running when the test ends is killed.
class ChildProcess {
 public:
  explicit ChildProcess(pid_t pid) : m_nPid(pid) {}
  ~ChildProcess() {
    if (m_nPid <= 0) return;
    kill(m_nPid, SIGKILL);
    waitpid(m_nPid, nullptr, 0);
  }
  bool IsStarted() const { return m_nPid > 0; }

  // The exit status once the program ended within the time, -1 when it didn't.
  int WaitForExit(std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(m_nPid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > end) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_nPid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t m_nPid;
};

const int kServerStartMs = 60000;

// A virtual X display of its own for the test.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    // Out of the way of fd 3, where the server writes its number.
    for (int& fd : fds) {
      const int moved = fcntl(fd, F_DUPFD, 10);
      close(fd);
      fd = moved;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    m_nPid = Start({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"}, {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    // The server writes the number, then a newline; closing before the newline, or
    // staying silent for a minute, fails it.
    std::string number;
    char c = 0;
    pollfd server{fds[0], POLLIN, 0};
    while (poll(&server, 1, kServerStartMs) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (m_nPid > 0 && c == '\n' && !number.empty()) m_Name = ":" + number;
  }
  ~VirtualDisplay() {
    if (m_nPid <= 0) return;
    kill(m_nPid, SIGTERM);
    waitpid(m_nPid, nullptr, 0);
  }
  const std::string& GetName() const { return m_Name; }

 private:
  pid_t m_nPid = -1;
  std::string m_Name;
};

bool Installed(const char* program) { return !Output(std::string("command -v ") + program).empty(); }

// A start-up script that writes the name of each protocol method it is called by on one
// line, and shows "Menu" for a second, after which the program ends by itself.
const char* const kNamingStartup = R"(Startup = class()
local function note(name) io.write(name, name == "ShowLogo" and "\n" or " ") io.flush() end
function Startup:SetSequence() note("SetSequence") system.AppStart:AddAppState(system.Menu, "", 1) end
function Startup:DoBinds() note("DoBinds") end
function Startup:ConfigureApp() note("ConfigureApp") end
function Startup:RunCommands() note("RunCommands") end
function Startup:ShowReminder() note("ShowReminder") end
function Startup:ShowLogo() note("ShowLogo") end
)";

// A copy of the program beside a copy of the demo content with the naming start-up, as loose
// files or only as the archive.
class CProgramCopy {
 public:
  explicit CProgramCopy(bool packed) {
    namespace fs = std::filesystem;
    const std::string content = packed ? m_Staging.GetPath() + "/Content" : m_Folder.GetPath() + "/Content";
    fs::copy(PANNATO_BINARY_DIR "/Content", content, fs::copy_options::recursive);
    std::ofstream(content + "/Scripts/UserStartup.lua") << kNamingStartup;
    if (packed) {
      std::string error;
      EXPECT_TRUE(PackFolder(content, m_Folder.GetPath() + "/Content", SArchiveOptions(), error)) << error;
    }
    fs::copy_file(PANNATO_BINARY_DIR "/Pannato", GetProgram());
  }
  std::string GetProgram() const { return m_Folder.GetPath() + "/Pannato"; }
  std::string GetOutputPath() const { return m_Staging.GetPath() + "/output.txt"; }
  const std::string& GetDataFolder() const { return m_Staging.GetPath(); }

 private:
  CTempFolder m_Folder;
  CTempFolder m_Staging;
};

const std::chrono::seconds kExitLimit(60);

}  // namespace

TEST(PannatoProgram, OpensItsWindowUnderXAndEndsWithStatusZeroWhenClosed) {
  if (!Installed("Xvfb") || !Installed("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/deps.sh)";
  VirtualDisplay display;
  ASSERT_FALSE(display.GetName().empty());
  const std::string xdotool = "DISPLAY=" + display.GetName() + " timeout 60 xdotool ";
  // The program makes an OpenGL context; the driver's allocations stay until exit.
  CTempFolder data;
  ChildProcess program(Start({PANNATO_BINARY_DIR "/Pannato"}, {"DISPLAY=" + display.GetName(), "SDL_VIDEODRIVER=x11",
                                                              "ASAN_OPTIONS=detect_leaks=0", "APPDATA=" + data.GetPath()}));
  ASSERT_TRUE(program.IsStarted());
  // The window exists hidden while the device is made; only a shown window takes the focus.
  const std::string window = Output(xdotool + "search --sync --onlyvisible --name '^Pannato$' | head -n 1");
  ASSERT_FALSE(window.empty()) << "no window titled Pannato";
  EXPECT_EQ(Output(xdotool + "getwindowname " + window), "Pannato");
  EXPECT_NE(Output(xdotool + "getwindowgeometry " + window).find("Geometry: 1024x768"), std::string::npos);
  // Well past the start-up's delay, the menu runs on.
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(5)), -1);

  Output(xdotool + "windowfocus --sync " + window + " key alt+F4");
  EXPECT_EQ(program.WaitForExit(kExitLimit), 0);
}

class PannatoCopy : public testing::TestWithParam<bool> {};

TEST_P(PannatoCopy, RunsTheStartUpBesideItAndEndsByItself) {
  if (!Installed("Xvfb")) GTEST_SKIP() << "needs Xvfb (scripts/deps.sh)";
  VirtualDisplay display;
  ASSERT_FALSE(display.GetName().empty());
  CProgramCopy copy(GetParam());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, copy.GetOutputPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ChildProcess program(Start({copy.GetProgram()},
                             {"DISPLAY=" + display.GetName(), "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0",
                              "APPDATA=" + copy.GetDataFolder()},
                             &actions));
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_TRUE(program.IsStarted());
  EXPECT_EQ(program.WaitForExit(kExitLimit), 0);
  // Among the engine's own lines.
  std::ifstream output(copy.GetOutputPath());
  std::vector<std::string> lines;
  for (std::string line; std::getline(output, line);) lines.push_back(line);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "SetSequence DoBinds ConfigureApp RunCommands ShowReminder ShowLogo"),
            lines.end());
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, PannatoCopy, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Packed" : "Loose"; });
