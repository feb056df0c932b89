// The built program over content and save folders that a hostile hand prepared: each run
// ends with the program's message and its exit status within a bound, never by a signal or a
// hang, writes nothing outside the save folder and stays within a bound of memory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "Fulcra/Core/CPkfTable.h"
#include "Support/ChildProcess.h"
#include "Support/ClaimedPictures.h"
#include "Support/JpegPictures.h"
#include "Support/OggTestKit.h"
#include "Support/Game/ProgramCopy.h"
#include "Support/PatchedBytes.h"
#include "Support/ProgramWindow.h"
#include "Support/TempFolder.h"
#include "Support/VirtualDisplay.h"
#include "Tools/ContentBuilder/Writers/BmoWriter.h"
#include "Tools/ContentBuilder/Writers/DctzWriter.h"
#include "Tools/ContentBuilder/Writers/FxcWriter.h"
#include "Tools/ContentBuilder/Writers/JptWriter.h"
#include "Tools/ContentBuilder/Writers/Layout2DWriter.h"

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

// Cases run from loose files and from the archive.
template <typename Case>
std::string LooseOrPackedName(const testing::TestParamInfo<std::tuple<Case, bool>>& info) {
  return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Packed" : "Loose");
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
                         LooseOrPackedName<SHostileList>);

namespace {

// A content file of gigabytes is sparse (it costs no disk), a pipe has no writer.
enum class EPlantedContent { Sparse, Pipe };

struct SHostileContent {
  const char* name;
  EPlantedContent planted;
  uint64_t size;        // of a sparse file
  const char* path;     // below the content folder, and the archive's entry
  const char* message;  // told on standard error
  const char* packedMessage;
};

// clang-format off
const SHostileContent kHostileContents[] = {
    {"HugeStartupScript", EPlantedContent::Sparse, 15ull << 28, "Scripts/UserStartup.lua",
     "Scripts\\UserStartup.lua: 4026531840 bytes, more than the 16777216 bytes scripts may have", nullptr},
    {"HugeDictionary", EPlantedContent::Sparse, 5ull << 29, "App/Configs/GameDictionary.xml",
     "App/Configs/GameDictionary.xml: 2684354560 bytes, more than the 33554432 bytes documents may have", nullptr},
    {"HugeSplash", EPlantedContent::Sparse, 3ull << 30, "Logos/SplashEN.jpg",
     "SplashEN.jpg: 3221225472 bytes, more than the 134217728 bytes pictures may have", nullptr},
    // Packed, a pipe can't be an entry: it stands at the archive's data.
    {"PipeAsContent", EPlantedContent::Pipe, 0, "Scripts/UserStartup.lua",
     "Scripts\\UserStartup.lua is not a regular file", "Content.P00 is not a regular file"},
};
// clang-format on

void PrintTo(const SHostileContent& c, std::ostream* out) { *out << c.name; }

void PutLittleEndian(std::string& bytes, size_t at, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// The archive's entry for path claims size bytes from where it starts; the parts that hold
// them grow, sparse, to reach that far. The archive has numbered parts.
void GrowArchiveEntry(const std::string& base, const char* path, uint64_t size) {
  std::string table = FileText(base + ".PK2");
  CPkfTable lookup;
  ASSERT_TRUE(lookup.Load(std::vector<uint8_t>(table.begin(), table.end())));
  uint64_t offset = 0;
  uint64_t end = 0;
  ASSERT_EQ(lookup.Lookup(path, offset, end), CPkfTable::ELookup::Found) << path;
  std::string record(12, '\0');  // offset and size as the table holds them
  PutLittleEndian(record, 0, offset, 8);
  PutLittleEndian(record, 8, end - offset, 4);
  const size_t at = table.find(record);
  ASSERT_NE(at, std::string::npos) << path;
  ASSERT_EQ(table.find(record, at + 1), std::string::npos) << "the record is found once";
  PutLittleEndian(table, at + 8, size, 4);
  const uint64_t last = offset + size - 1;
  const uint64_t parts = (last >> CPkfTable::kPartShift) + 1;
  table[2] = static_cast<char>(parts);
  std::ofstream(base + ".PK2", std::ios::binary) << table;
  for (uint64_t i = 0; i < parts; ++i) {
    char part[8];
    snprintf(part, sizeof(part), ".P%02X", static_cast<unsigned>(i));
    std::ofstream(base + part, std::ios::binary | std::ios::app).close();
    const uint64_t reach = i + 1 < parts ? 1ull << CPkfTable::kPartShift : (last & CPkfTable::kPartOffsetMask) + 1;
    fs::resize_file(base + part, std::max<uint64_t>(reach, fs::file_size(base + part)));
  }
}

SArchiveOptions NumberedParts() {
  SArchiveOptions options;
  options.m_nVersion = CPkfTable::kPartsVersion;
  return options;
}

class HostileContent : public testing::TestWithParam<std::tuple<SHostileContent, bool>> {};

}  // namespace

// Nothing of a huge file is read and nothing waits on a pipe: the start-up ends at once
// with a message that names the file.
TEST_P(HostileContent, EndsWithTheMessageNamingTheFile) {
  if (!IsInstalled("Xvfb")) GTEST_SKIP() << "needs Xvfb (scripts/deps.sh)";
  const auto& [c, packed] = GetParam();
  CVirtualDisplay display(1024, 768);
  ASSERT_FALSE(display.GetName().empty());
  CProgramCopy copy(packed, {{c.path, "placeholder"}}, NumberedParts());
  const bool pipe = c.planted == EPlantedContent::Pipe;
  const std::string planted = packed ? copy.GetContentPath() + ".P00" : copy.GetContentPath() + "/" + c.path;
  if (pipe) {
    ASSERT_EQ(std::remove(planted.c_str()), 0) << planted;
    ASSERT_EQ(mkfifo(planted.c_str(), 0644), 0) << planted;
  } else if (packed) {
    GrowArchiveEntry(copy.GetContentPath(), c.path, c.size);
  } else {
    fs::resize_file(planted, c.size);
  }
  const std::string folder = fs::path(copy.GetProgram()).parent_path();
  const std::vector<std::string> before = EntriesBelow(folder);
  CChildProcess program(copy.Start(display.GetName()));
  ASSERT_TRUE(program.IsStarted());
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(30)), 1) << "a signal or a hang";
  const std::string errors = FileText(copy.GetErrorPath());
  const char* message = packed && c.packedMessage ? c.packedMessage : c.message;
  EXPECT_NE(errors.find(message), std::string::npos) << errors;
  EXPECT_LT(program.GetPeakMemory(), kHostileMemoryLimit);
  EXPECT_EQ(EntriesBelow(folder), before) << "nothing written beside the program";
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, HostileContent,
                         testing::Combine(testing::ValuesIn(kHostileContents), testing::Bool()),
                         LooseOrPackedName<SHostileContent>);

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
                         LooseOrPackedName<SHostileSave>);

namespace {

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The built system resource list loading a resource of its own first (the list's later
// directories leave loading off for what follows them).
std::string SystemResourcesLoading(const std::string& element) {
  std::string list = FileText(PANNATO_BINARY_DIR "/Content/System/Configs/SystemResources.xml");
  const std::string root = "<Resources>";
  return list.insert(list.find(root) + root.size(), element);
}

// A player's start-up script whose splash is the picture of that name.
std::string StartupShowing(const std::string& picture) {
  return "Startup = class()\nfunction Startup:ShowLogo()\n  system.Logo:ShowStatic(\"" + picture + "\", false)\nend\n";
}

// The unit that many times over, copied in doubling runs.
std::string Repeated(const std::string& unit, size_t times) {
  std::string repeated = unit;
  repeated.reserve(unit.size() * times);
  while (repeated.size() < unit.size() * times)
    repeated.append(repeated, 0, std::min(repeated.size(), unit.size() * times - repeated.size()));
  return repeated;
}

// A document of exactly that many bytes: a root of empty elements.
std::string DocumentOfEmptyElements(size_t bytes) {
  const size_t elements = (bytes - 3 - 4) / 4;
  return "<r>" + Repeated("<a/>", elements) + std::string(bytes - 3 - 4 - 4 * elements, ' ') + "</r>";
}

// An effect of exactly that many bytes: one technique of passes without programs, eight bytes
// each (version 1.00), after the writer's header, technique and pass count.
std::string EffectOfEmptyPasses(size_t bytes) {
  SFxcEffect effect;
  effect.version = SFxcEffect::kVersion100;
  effect.techniques = {{"T", {SFxcPass()}}};
  std::vector<uint8_t> file = WriteFXC(effect);
  const size_t passCount = 4 + 2 + 4 + 2, onePass = 8, header = file.size() - onePass;
  file = PatchedU32(file, passCount, uint32_t((bytes - header) / onePass));
  file.resize(bytes);
  return Text(file);
}

// A model of that many nodes, all at the top level without children: the writer's one node
// record of version 2.03 (18 bytes) repeated and its counts (at 7 and 11) patched; no chunks.
std::string ModelOfNodes(uint32_t count) {
  SBmoFile model;
  model.version = 0x203;
  model.nodes = {{"", {}, {}, -1}};
  const std::string one = Text(PatchedU32(PatchedU32(WriteBMO(model), 7, count), 11, count));
  const size_t firstNode = 4 + 2 + 1 + 8, nodeSize = 1 + 12 + 1 + 4;
  return one.substr(0, firstNode) + Repeated(one.substr(firstNode, nodeSize), count) + one.substr(firstNode + nodeSize);
}

struct SHostileBudget {
  const char* name;
  CProgramCopy::Files (*files)();  // made when the case runs: some are tens of megabytes
  std::string message;
  std::string file = "";  // named in the message besides, when the message can't hold it
};

// One effect of that many emitter sections, each asking for the most particles.
std::string EffectOfEmitters(int count) {
  const std::string emitter =
      "<StandartEmiter ModifierId=\"0\"><ParticleCount iValue=\"16384\"/><LifeTime fValue=\"1\"/></StandartEmiter>";
  return "<Effects Version=\"0.01\"><Effect name=\"Smoke\">" + Repeated(emitter, count) +
         "<StandardMaterial ModifierId=\"2\"/></Effect></Effects>";
}

// Loose, a list's file names have no extension: Textures/Huge0.DCTZ, ... of the largest
// picture a file may hold, each a few tens of kilobytes; the system list loads them first.
CProgramCopy::Files LargestPictures(int count) {
  SRgbaImage image(4096, 4096);
  const std::string picture = Text(WriteDCTZ(image));
  CProgramCopy::Files files;
  std::string list;
  for (int i = 0; i < count; ++i) {
    const std::string name = "Huge" + std::to_string(i);
    files.push_back({"Textures/" + name + ".DCTZ", picture});
    list += "<Texture Name=\"" + name + "\" FileName=\"" + name + "\" Reference=\"DCTZ\"/>";
  }
  files.push_back({"System/Configs/SystemResources.xml", SystemResourcesLoading(list)});
  return files;
}

// The game's sound list of that many sounds of a megabyte of samples each (24 seconds of
// mono at 22,050 Hz), each its own file of a few tens of kilobytes.
CProgramCopy::Files ManySounds(int count) {
  const std::string sound = Text(EncodeToneOgg(24, 1, 0.5, 22050));
  CProgramCopy::Files files;
  std::string list = "<Resources><Directory Path=\"\">";
  for (int i = 0; i < count; ++i) {
    const std::string name = "Tone" + std::to_string(i);
    files.push_back({"Sounds/Game/" + name + ".ogg", sound});
    list += "<SoundOGG Name=\"" + name + "\" FileName=\"Sounds\\Game\\" + name + "\"/>";
  }
  files.push_back({"App/Configs/GameSounds.xml", list + "</Directory></Resources>"});
  return files;
}

// A layout of that many full-screen sprites without names or resources.
std::string LayoutOfSprites(int count) {
  SLayoutFile layout;
  SLayoutObjectRecord sprite = LayoutObject("Sprite2D", "");
  sprite.named = false;
  sprite.width = 2.7f;
  sprite.height = 2.1f;
  layout.objects.assign(size_t(count), sprite);
  return WriteLayout2D(layout);
}

std::string PastPictures(const char* file, const char* claim) {
  return std::string(file) + ": " + claim + " texels, more than the 16777216 texels pictures may have";
}

// Each picture format the start-up reads, a small file claiming a huge picture where the
// start-up reaches it first; a dictionary and an effect at their byte bounds; a model of
// millions of nodes. The effect and the model load with the system's resources.
const SHostileBudget kHostileBudgets[] = {
    {"DctzSplash",
     [] {
       return CProgramCopy::Files{{"Scripts/UserStartup.lua", StartupShowing("Logos\\\\Huge")},
                                  {"Logos/Huge.dctz", Text(DctzClaiming(16384, 16384))}};
     },
     PastPictures("Logos\\Huge.dctz", "16384 x 16384")},
    {"JpegSplash",
     [] {
       return CProgramCopy::Files{{"Logos/SplashEN.jpg", Text(JpegClaiming(8192, 8192))}};
     },
     PastPictures("Logos\\SplashEN.jpg", "8192 x 8192")},
    {"BmpTexture",
     [] {
       return CProgramCopy::Files{{"Textures/SysMsg_CONT_Edge.bmp", Text(Bmp8Claiming(16384, 16384))}};
     },
     PastPictures("Textures\\SysMsg_CONT_Edge.bmp", "16384 x 16384")},
    {"MptCursor",
     [] {
       return CProgramCopy::Files{{"Textures/SystemCursor.MPT", Text(MptClaiming(16384, 16384))}};
     },
     PastPictures("Textures\\SystemCursor.MPT", "16384 x 16384")},
    // Within the texels pictures may have, wider than the device's largest texture.
    {"WideSplash",
     [] {
       return CProgramCopy::Files{{"Scripts/UserStartup.lua", StartupShowing("Logos\\\\Wide")},
                                  {"Logos/Wide.dctz", Text(WriteDCTZ(SRgbaImage(32768, 512)))}};
     },
     "Logos\\Wide.dctz: 32768 x 512 texels, wider or taller than the "},
    // The menu's document, named by its file rather than its resource.
    {"GuiDocument",
     [] {
       return CProgramCopy::Files{{"App/Gui/MainMenu.xml", DocumentOfEmptyElements(4 << 20)}};
     },
     "App\\Gui\\MainMenu.xml: 1048575 XML nodes, more than the 524288 XML nodes documents may have"},
    {"JptCursor",
     [] {
       return CProgramCopy::Files{{"Textures/cursor_idle.jpt", Text(WriteJPT(JpegClaiming(8192, 8192), {}))}};
     },
     PastPictures("Textures\\cursor_idle.jpt", "8192 x 8192")},
    {"FontPage",
     [] {
       return CProgramCopy::Files{{"Fonts/System.fnt", Text(FontPageClaiming(16384, 16384))}};
     },
     PastPictures("Fonts\\System.fnt", "16384 x 16384")},
    {"Dictionary",
     [] {
       return CProgramCopy::Files{{"App/Configs/GameDictionary.xml", DocumentOfEmptyElements(32 << 20)}};
     },
     "App/Configs/GameDictionary.xml: 8388607 XML nodes, more than the 524288 XML nodes documents may have"},
    {"Effect",
     [] {
       return CProgramCopy::Files{{"FX/Tex1_NoShadow.fxc", EffectOfEmptyPasses(16 << 20)},
                                  {"System/Configs/SystemResources.xml",
                                   SystemResourcesLoading("<Model Name=\"Crate\" FileName=\"DemoCrate\"/>")}};
     },
     "FX\\Tex1_NoShadow.fxc: 2097151 records, more than the 65536 records effects may have"},
    {"Model",
     [] {
       return CProgramCopy::Files{
           {"Models/Huge.bmo", ModelOfNodes(3500000)},
           {"System/Configs/SystemResources.xml", SystemResourcesLoading("<Model Name=\"Huge\" FileName=\"Huge\"/>")}};
     },
     "Models\\Huge.bmo: 3500000 nodes and spheres, more than the 65536 nodes and spheres models may have"},
    // What content makes together, or per item of a file: an effect of 400 emitters (each a
    // pool of 16,384 particles), pictures each within its bound and sounds each of a
    // megabyte past what all content may hold, a first screen of 5,000 buttons, layouts of
    // 40,000 sprites (a frame of them took a minute to draw), as many as a document may hold.
    {"EffectEmitters",
     [] {
       return CProgramCopy::Files{{"Effects/GrillSmoke.xml", EffectOfEmitters(400)},
                                  {"System/Configs/SystemResources.xml",
                                   SystemResourcesLoading("<Effect Name=\"GrillSmoke\" FileName=\"GrillSmoke\"/>")}};
     },
     "Effects\\GrillSmoke.xml: 400 emitters, more than the 64 emitters effects may have"},
    {"PicturesPastTheTotal", [] { return LargestPictures(16); }, ".DCTZ: 134217728 bytes more would make",
     "Textures\\Huge"},
    {"SoundsPastTheTotal", [] { return ManySounds(400); }, ".ogg: 2097152 bytes more would make", "Sounds\\Game\\Tone"},
    {"FirstScreenButtons",
     [] {
       return CProgramCopy::Files{
           {"App/Gui/MainMenu.xml",
            "<Root Layout=\"MainMenu\">" + Repeated("<GuiItem Name=\"Button\" Type=\"Button\"/>", 5000) + "</Root>"}};
     },
     "App\\Gui\\MainMenu.xml: 5000 items, more than the 1024 items GUI documents may have"},
    {"FirstScreenSprites",
     [] {
       return CProgramCopy::Files{{"App/Gui/MainMenu.2dl", LayoutOfSprites(40000)}};
     },
     "App\\Gui\\MainMenu.2dl: 40000 objects, more than the 1024 objects layouts may have"},
    {"KitchenSprites",
     [] {
       return CProgramCopy::Files{
           {"App/Gui/Kitchen1.2dl", LayoutOfSprites(40000)},
           {"System/Configs/SystemResources.xml",
            SystemResourcesLoading("<Layout2D Name=\"Kitchen1\" FileName=\"App\\Gui\\Kitchen1\"/>")}};
     },
     "App\\Gui\\Kitchen1.2dl: 40000 objects, more than the 1024 objects layouts may have"},
};

void PrintTo(const SHostileBudget& c, std::ostream* out) { *out << c.name; }

class HostileBudget : public testing::TestWithParam<SHostileBudget> {};

}  // namespace

// What a file claims to become is refused before the memory is taken: the start-up ends at
// once with a message that names the file, what it claims and the bound.
TEST_P(HostileBudget, EndsWithTheMessageNamingTheFile) {
  if (!IsInstalled("Xvfb")) GTEST_SKIP() << "needs Xvfb (scripts/deps.sh)";
  const SHostileBudget& c = GetParam();
  CVirtualDisplay display(1024, 768);
  ASSERT_FALSE(display.GetName().empty());
  CProgramCopy copy(false, c.files());
  CChildProcess program(copy.Start(display.GetName()));
  ASSERT_TRUE(program.IsStarted());
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(30)), 1) << "a signal or a hang";
  const std::string errors = FileText(copy.GetErrorPath());
  EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
  EXPECT_NE(errors.find(c.file), std::string::npos) << errors;
  EXPECT_LT(program.GetPeakMemory(), kHostileMemoryLimit);
}

INSTANTIATE_TEST_SUITE_P(Loose, HostileBudget, testing::ValuesIn(kHostileBudgets),
                         [](const testing::TestParamInfo<SHostileBudget>& info) { return info.param.name; });

namespace {

// A file whose fault lies in what it holds: the program ends telling why, naming the file.
enum class EFaultyContent { SixChannelSound, ArchiveCutShort };

struct SFaultyContent {
  const char* name;
  EFaultyContent planted;
  const char* path;     // below the content folder, and the archive's entry
  const char* message;  // told on standard error
};

// The menu loads its sounds whole; a sound of six channels, valid as it is, can't be played.
// An archive cut short in the middle of the start-up's script loses that file's data and
// every file's after it: whichever the program reads first is named.
const SFaultyContent kFaultyContents[] = {
    {"SixChannelSound", EFaultyContent::SixChannelSound, "Sounds/Game/sound_credits.ogg",
     "Sounds\\Game\\sound_credits.ogg: 6 channels (mono and stereo play)"},
    {"ArchiveCutShort", EFaultyContent::ArchiveCutShort, "Scripts/DefaultStartup.lua",
     "Content.P00: the archive ends inside "},
};

void PrintTo(const SFaultyContent& c, std::ostream* out) { *out << c.name; }

// The archive's data end in the middle of the entry for path; where, in the archive's offsets.
uint64_t CutArchiveInside(const std::string& base, const char* path) {
  const std::string table = FileText(base + ".PK2");
  CPkfTable lookup;
  EXPECT_TRUE(lookup.Load(std::vector<uint8_t>(table.begin(), table.end())));
  uint64_t offset = 0;
  uint64_t end = 0;
  EXPECT_EQ(lookup.Lookup(path, offset, end), CPkfTable::ELookup::Found) << path;
  const uint64_t cut = offset + (end - offset) / 2;
  char part[8];
  snprintf(part, sizeof(part), ".P%02X", static_cast<unsigned>(cut >> CPkfTable::kPartShift));
  fs::resize_file(base + part, cut & CPkfTable::kPartOffsetMask);
  return cut;
}

// Where the archive's entry for path ends; 0 when it has none.
uint64_t ArchiveEntryEnd(const std::string& base, const std::string& path) {
  const std::string table = FileText(base + ".PK2");
  CPkfTable lookup;
  uint64_t offset = 0;
  uint64_t end = 0;
  const bool found = lookup.Load(std::vector<uint8_t>(table.begin(), table.end())) &&
                     lookup.Lookup(path.c_str(), offset, end) == CPkfTable::ELookup::Found;
  return found ? end : 0;
}

class FaultyContent : public testing::TestWithParam<std::tuple<SFaultyContent, bool>> {};

}  // namespace

TEST_P(FaultyContent, EndsTellingTheCauseNamingTheFile) {
  if (!IsInstalled("Xvfb")) GTEST_SKIP() << "needs Xvfb (scripts/deps.sh)";
  const auto& [c, packed] = GetParam();
  CVirtualDisplay display(1024, 768);
  ASSERT_FALSE(display.GetName().empty());
  CProgramCopy::Files files;
  if (c.planted == EFaultyContent::SixChannelSound) {
    const std::vector<uint8_t> sound = EncodeToneOgg(0.5, 6, 0.5, kSixChannelToneRate);
    files.push_back({c.path, std::string(sound.begin(), sound.end())});
  }
  CProgramCopy copy(packed, files, NumberedParts());
  const uint64_t cut =
      c.planted == EFaultyContent::ArchiveCutShort ? CutArchiveInside(copy.GetContentPath(), c.path) : 0;
  CChildProcess program(copy.Start(display.GetName()));
  ASSERT_TRUE(program.IsStarted());
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(30)), 1) << "a signal or a hang";
  const std::string errors = FileText(copy.GetErrorPath());
  const size_t told = errors.find(c.message);
  ASSERT_NE(told, std::string::npos) << errors;
  if (c.planted == EFaultyContent::ArchiveCutShort) {
    const size_t named = told + strlen(c.message);
    const std::string file = errors.substr(named, errors.find('\n', named) - named);
    EXPECT_GT(ArchiveEntryEnd(copy.GetContentPath(), file), cut) << file << " is read whole before the cut";
  }
  EXPECT_LT(program.GetPeakMemory(), kHostileMemoryLimit);
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, FaultyContent,
                         testing::Values(std::make_tuple(kFaultyContents[0], false),
                                         std::make_tuple(kFaultyContents[0], true),
                                         std::make_tuple(kFaultyContents[1], true)),
                         LooseOrPackedName<SFaultyContent>);

namespace {

// Long loads: the menu's list, or the day's, with a dozen of the largest pictures first, each
// within the pictures' bound and loading for seconds, together for far longer than the close
// may take.
enum class ELongLoad { Menu, Day };

struct SLongLoad {
  const char* name;
  ELongLoad load;
};

const SLongLoad kLongLoads[] = {{"MenusLoad", ELongLoad::Menu}, {"DaysLoad", ELongLoad::Day}};

void PrintTo(const SLongLoad& c, std::ostream* out) { *out << c.name; }

const int kLargePictures = 12;
const int kLargePictureSide = 4096;

// The start-up goes straight to the state whose list loads long, and says when it is done.
std::string StartupEntering(ELongLoad load) {
  return std::string("Startup = class()\nfunction Startup:SetSequence()\n  system.AppStart:SetStartDelay(0)\n") +
         "  system.AppStart:AddAppState(system." + (load == ELongLoad::Menu ? "Menu" : "Game") + ", '', -1)\n" +
         "end\nfunction Startup:ShowLogo() io.write('started\\n') io.flush() end\n";
}

// The state's list with the large pictures before its own resources, and the pictures: one
// picture under as many names, so that each is loaded anew.
CProgramCopy::Files LongLoadFiles(ELongLoad load) {
  const std::string listPath =
      load == ELongLoad::Menu ? "App/Configs/Menu_Resources.xml" : "App/Configs/Pannato_Resources.xml";
  std::string list = FileText(PANNATO_BINARY_DIR "/Content/" + listPath);
  const std::string root = "<Resources>";
  const std::string picture = Text(WriteDCTZ(FlatPicture(kLargePictureSide, kLargePictureSide, {200, 90, 40, 255})));
  CProgramCopy::Files files = {{"Scripts/UserStartup.lua", StartupEntering(load)}};
  std::string elements;
  for (int i = 0; i < kLargePictures; ++i) {
    const std::string name = "Large" + std::to_string(i);
    elements += "<Texture Name=\"" + name + "\" FileName=\"" + name + "\" Reference=\"dctz\"/>";
    files.push_back({"Textures/" + name + ".dctz", picture});
  }
  files.push_back({listPath, list.insert(list.find(root) + root.size(), elements)});
  return files;
}

class HostileLongLoad : public testing::TestWithParam<std::tuple<SLongLoad, bool>> {};

}  // namespace

// A player who closes the window while a state's list loads ends the program soon, between two
// of its resources or in the middle of a picture, however many are left.
TEST_P(HostileLongLoad, ClosingTheWindowEndsTheLoadSoon) {
  if (!IsInstalled("Xvfb")) GTEST_SKIP() << "needs Xvfb (scripts/deps.sh)";
  const auto& [c, packed] = GetParam();
  CVirtualDisplay display(1024, 768);
  ASSERT_FALSE(display.GetName().empty());
  CProgramCopy copy(packed, LongLoadFiles(c.load));
  CChildProcess program(copy.Start(display.GetName()));
  ASSERT_TRUE(program.IsStarted());
  ASSERT_TRUE(copy.WaitForOutput("started")) << FileText(copy.GetErrorPath());
  // Well into the pictures.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  kill(program.GetPid(), SIGTERM);
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(2)), 0) << "a signal or a hang";
  EXPECT_LT(program.GetPeakMemory(), kHostileMemoryLimit);
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, HostileLongLoad,
                         testing::Combine(testing::ValuesIn(kLongLoads), testing::Bool()),
                         LooseOrPackedName<SLongLoad>);
