#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Support/ChildProcess.h"
#include "Support/TempFolder.h"
#include "Support/VirtualDisplay.h"
#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

namespace {

// A start-up script that writes the name of each protocol method it is called by on one
// line, the last one once the splash has been shown, and shows "Menu" for a second, after
// which the program ends by itself.
const char* const kNamingStartup = R"(Startup = class()
local function note(name) io.write(name, name == "ShowLogo" and "\n" or " ") io.flush() end
function Startup:SetSequence() note("SetSequence") system.AppStart:AddAppState(system.Menu, "", 1) end
function Startup:DoBinds() note("DoBinds") end
function Startup:ConfigureApp() note("ConfigureApp") end
function Startup:RunCommands() note("RunCommands") end
function Startup:ShowReminder() note("ShowReminder") end
function Startup:ShowLogo()
  system.Logo:SetShowTime(0.5)
  system.Logo:ShowStatic("Logos\\Splash", true)
  note("ShowLogo")
end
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
  if (!IsInstalled("Xvfb") || !IsInstalled("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/deps.sh)";
  CVirtualDisplay display(1280, 1024);
  ASSERT_FALSE(display.GetName().empty());
  const std::string xdotool = "DISPLAY=" + display.GetName() + " timeout 60 xdotool ";
  // The program makes an OpenGL context; the driver's allocations stay until exit.
  CTempFolder data;
  CChildProcess program(StartProgram({PANNATO_BINARY_DIR "/Pannato"}, {"DISPLAY=" + display.GetName(), "SDL_VIDEODRIVER=x11",
                                                              "ASAN_OPTIONS=detect_leaks=0", "APPDATA=" + data.GetPath()}));
  ASSERT_TRUE(program.IsStarted());
  // The window exists hidden while the device is made; only a shown window takes the focus.
  const std::string window = CommandOutput(xdotool + "search --sync --onlyvisible --name '^Pannato$' | head -n 1");
  ASSERT_FALSE(window.empty()) << "no window titled Pannato";
  EXPECT_EQ(CommandOutput(xdotool + "getwindowname " + window), "Pannato");
  EXPECT_NE(CommandOutput(xdotool + "getwindowgeometry " + window).find("Geometry: 1024x768"), std::string::npos);
  // Well past the start-up's delay, the menu runs on.
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(5)), -1);

  CommandOutput(xdotool + "windowfocus --sync " + window + " key alt+F4");
  EXPECT_EQ(program.WaitForExit(kExitLimit), 0);
}

class PannatoCopy : public testing::TestWithParam<bool> {};

TEST_P(PannatoCopy, RunsTheStartUpBesideItAndEndsByItself) {
  if (!IsInstalled("Xvfb")) GTEST_SKIP() << "needs Xvfb (scripts/deps.sh)";
  CVirtualDisplay display(1280, 1024);
  ASSERT_FALSE(display.GetName().empty());
  CProgramCopy copy(GetParam());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, copy.GetOutputPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  CChildProcess program(StartProgram({copy.GetProgram()},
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
