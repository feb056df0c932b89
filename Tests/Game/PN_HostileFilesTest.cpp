// The built program over content and save folders that a hostile hand prepared: each run
// ends with the program's message and its exit status within a bound, never by a signal or a
// hang, writes nothing outside the save folder and stays within a bound of memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "Support/ChildProcess.h"
#include "Support/Game/ProgramCopy.h"
#include "Support/ProgramWindow.h"
#include "Support/TempFolder.h"
#include "Support/VirtualDisplay.h"

namespace fs = std::filesystem;

namespace {

const std::chrono::seconds kHostileShowLimit(90), kHostileExitLimit(60);
// The program under AddressSanitizer with its OpenGL driver peaks near 0.3 GB on the demo,
// near 0.45 GB with the 16 MiB of lists a load may read.
const long long kHostileMemoryLimit = 1ll << 30;

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Everything below the folder (files, links, pipes and folders), by full path, sorted.
std::vector<std::string> EntriesBelow(const std::string& folder) {
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// The menu's resource list with more lists included before its own resources.
std::string MenuListIncluding(const std::string& included, int times) {
  std::string list = FileText(PANNATO_BINARY_DIR "/Content/App/Configs/Menu_Resources.xml");
  const std::string root = "<Resources>";
  std::string includes;
  for (int i = 0; i < times; ++i) includes += "<Include Value=\"" + included + "\"/>";
  return list.insert(list.find(root) + root.size(), includes);
}

// A resource list of that many textures, each element padded to that many bytes.
std::string ListOfLargeElements(int count, size_t size) {
  std::string list = "<Resources>";
  for (int i = 0; i < count; ++i) {
    list += "<Texture Name=\"Large" + std::to_string(i) + "\" FileName=\"DemoChecker\" Padding=\"" +
            std::string(size, 'p') + "\"/>";
  }
  return list + "</Resources>";
}

struct SHostileList {
  const char* name;
  int elements;
  size_t elementSize;
  int included;  // times, by the menu's list
};

// A 5 MB list included a thousand times; 200 elements of 100 KB in one list.
const SHostileList kHostileLists[] = {
    {"IncludedOften", 1, 5 << 20, 1000},
    {"LargeElements", 200, 100 << 10, 1},
};

void PrintTo(const SHostileList& c, std::ostream* out) { *out << c.name; }

class HostileList : public testing::TestWithParam<std::tuple<SHostileList, bool>> {};

}  // namespace

TEST_P(HostileList, EndsWithTheListsMessage) {
  if (!IsInstalled("Xvfb")) GTEST_SKIP() << "needs Xvfb (scripts/deps.sh)";
  const auto& [c, packed] = GetParam();
  CVirtualDisplay display(1024, 768);
  ASSERT_FALSE(display.GetName().empty());
  CProgramCopy copy(packed,
                    {{"App/Configs/Large.xml", ListOfLargeElements(c.elements, c.elementSize)},
                     {"App/Configs/Menu_Resources.xml", MenuListIncluding("App/Configs/Large.xml", c.included)}});
  CChildProcess program(copy.Start(display.GetName()));
  ASSERT_TRUE(program.IsStarted());
  EXPECT_EQ(program.WaitForExit(kHostileExitLimit), 1) << "a signal or a hang";
  const std::string errors = FileText(copy.GetErrorPath());
  EXPECT_NE(errors.find("Resource lists read more than 16777216 bytes in one load: App/Configs/Menu_Resources.xml "
                        "(at App/Configs/Large.xml)"),
            std::string::npos)
      << errors;
  EXPECT_LT(program.GetPeakMemory(), kHostileMemoryLimit);
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, HostileList,
                         testing::Combine(testing::ValuesIn(kHostileLists), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<SHostileList, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Packed" : "Loose");
                         });

namespace {

// What stands in the save folder at the start, and what the program says of it.
enum class EPlantedThing { PipeAtTheSave, LinkAtTheTemporary, LinkAtTheDamagedCopysTemporary };

struct SHostileSave {
  const char* name;
  EPlantedThing planted;
};

const SHostileSave kHostileSaves[] = {
    {"PipeAtTheSave", EPlantedThing::PipeAtTheSave},                                    // "Data file can't be read!"
    {"LinkAtTheTemporary", EPlantedThing::LinkAtTheTemporary},                          // "Save failed!"
    {"LinkAtTheDamagedCopysTemporary", EPlantedThing::LinkAtTheDamagedCopysTemporary},  // "Data file is corrupted!"
};

void PrintTo(const SHostileSave& c, std::ostream* out) { *out << c.name; }

// Where the message box shows its panel, beside its button, in a 4:3 window.
SWindowPixel OnTheMessagePanel(SWindowSize window) { return {window.width * 250 / 1024, window.height * 500 / 768}; }
const uint8_t kMessagePanel[3] = {42, 53, 76};
const int kMessagePanelTolerance = 12;

class HostileSave : public testing::TestWithParam<std::tuple<SHostileSave, bool>> {};

}  // namespace

// The storage's message shows in the window, and the player's closing the window ends the
// program. A link's target, outside the save folder, keeps its bytes.
TEST_P(HostileSave, ShowsTheStoragesMessageAndWritesNothingThroughIt) {
  if (!IsInstalled("Xvfb") || !IsInstalled("xdotool") || !IsInstalled("evilwm")) {
    GTEST_SKIP() << "needs Xvfb, xdotool and evilwm (scripts/deps.sh)";
  }
  const auto& [c, packed] = GetParam();
  CVirtualDisplay display(1024, 768);
  ASSERT_FALSE(display.GetName().empty());
  CWindowManager manager(display.GetName());
  ASSERT_TRUE(manager.IsRunning());
  CProgramCopy copy(packed, {});
  CTempFolder elsewhere;
  const std::string target = elsewhere.Write("target", "not a save");
  const std::string saves = copy.GetSaveFolder();
  fs::create_directories(saves);
  switch (c.planted) {
    case EPlantedThing::PipeAtTheSave:
      ASSERT_EQ(mkfifo((saves + "/savegame.sav").c_str(), 0644), 0);
      break;
    case EPlantedThing::LinkAtTheTemporary:
      fs::create_symlink(target, saves + "/savegame.sav.tmp");
      break;
    case EPlantedThing::LinkAtTheDamagedCopysTemporary:
      std::ofstream(saves + "/savegame.sav") << "damaged";
      fs::create_symlink(target, saves + "/savegame.sav.damaged.tmp");
      break;
  }
  const std::vector<std::string> planted = EntriesBelow(copy.GetDataFolder());

  CProgramWindow window(display.GetName());
  CChildProcess program(copy.Start(display.GetName()));
  ASSERT_TRUE(program.IsStarted());
  ASSERT_TRUE(window.Find("Pannato", kHostileShowLimit)) << "no window titled Pannato";
  EXPECT_TRUE(window.WaitForColour(OnTheMessagePanel, kMessagePanel, kMessagePanelTolerance, kHostileShowLimit))
      << "the message box";
  // Pressed and let go at once: the window goes with the key down, before any frame follows.
  CommandOutput("DISPLAY=" + display.GetName() + " timeout 60 xdotool key alt+F4");
  EXPECT_EQ(program.WaitForExit(kHostileExitLimit), 0) << "a signal or a hang";
  EXPECT_LT(program.GetPeakMemory(), kHostileMemoryLimit);
  EXPECT_EQ(FileText(target), "not a save");
  EXPECT_EQ(EntriesBelow(elsewhere.GetPath()), std::vector<std::string>{target});
  EXPECT_EQ(EntriesBelow(copy.GetDataFolder()), planted) << "nothing saved, nothing removed";
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, HostileSave,
                         testing::Combine(testing::ValuesIn(kHostileSaves), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<SHostileSave, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Packed" : "Loose");
                         });
