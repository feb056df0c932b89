#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "Framework/Script/ksScriptFileReads.h"
#include "Framework/Script/ksScriptRestrictions.h"
#include "Support/ChildProcess.h"
#include "Support/Game/ProgramCopy.h"
#include "Support/JpegPictures.h"
#include "Support/ProgramWindow.h"
#include "Support/TempFolder.h"
#include "Support/VirtualDisplay.h"
#include "Tools/ContentBuilder/Writers/DctzWriter.h"
#include "Tools/ContentBuilder/Writers/JpegWriter.h"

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

const std::chrono::seconds kExitLimit(60);

}  // namespace

TEST(PannatoProgram, OpensItsWindowUnderXAndEndsWithStatusZeroWhenClosed) {
  if (!IsInstalled("Xvfb") || !IsInstalled("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/deps.sh)";
  CVirtualDisplay display(1280, 1024);
  ASSERT_FALSE(display.GetName().empty());
  const std::string xdotool = "DISPLAY=" + display.GetName() + " timeout 60 xdotool ";
  // The program makes an OpenGL context; the driver's allocations stay until exit.
  CTempFolder data;
  CChildProcess program(
      StartProgram({PANNATO_BINARY_DIR "/Pannato"}, {"DISPLAY=" + display.GetName(), "SDL_VIDEODRIVER=x11",
                                                     "ASAN_OPTIONS=detect_leaks=0", "APPDATA=" + data.GetPath()}));
  ASSERT_TRUE(program.IsStarted());
  // The window exists hidden while the device is made; only a shown window takes the focus.
  const std::string window = CommandOutput(xdotool + "search --sync --onlyvisible --name '^Pannato$' | head -n 1");
  ASSERT_FALSE(window.empty()) << "no window titled Pannato";
  EXPECT_EQ(CommandOutput(xdotool + "getwindowname " + window), "Pannato");
  // A fresh save asks for full screen: the window shows at the screen's size, even where no
  // window manager takes the request.
  EXPECT_NE(CommandOutput(xdotool + "getwindowgeometry " + window).find("Geometry: 1280x1024"), std::string::npos);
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
  CProgramCopy copy(GetParam(), {{"Scripts/UserStartup.lua", kNamingStartup}});
  CChildProcess program(copy.Start(display.GetName()));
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

namespace {

// A start-up script that a player dropped in, and the script error it must end with.
struct SHostileStartup {
  const char* name;
  const char* method;  // the start-up method whose body is the code; empty: the code is the script
  const char* code;
  const char* error;  // part of the line after "Script error: ", or of one of them split by " | "; empty: none
  int status = 1;     // the program's exit status
  // Run from the archive too. The archive changes only where the start-up and what it reads
  // come from, not what a script may do: a case shows that a start-up from it ends alike.
  bool packed = false;
  // A file of digits just past what one read may take stands at the path "DIGITS" of the code.
  bool digits = false;
};

// A script that works without end runs past its processor time, or on a machine busy enough
// that it gets little of it, past the wall clock's limit first.
#define OUT_OF_TIME(budget) budget " | waited past the wall-clock limit of 20 seconds"

// Script code that works the main thread's processor for a number of seconds, as read from
// the system (scripts have no clock of their own).
#define SPIN                                                                         \
  "local function cpu()\n"                                                           \
  "  local f = io.open('/proc/thread-self/stat') local s = f:read('*a') f:close()\n" \
  "  local u, k = s:match('%) %S+' .. string.rep(' %S+', 10) .. ' (%d+) (%d+)')\n"   \
  "  return (u + k) / 100\n"                                                         \
  "end\n"                                                                            \
  "local function spin(seconds) local t = cpu() while cpu() - t < seconds do end end\n"

const SHostileStartup kHostileStartups[] = {
    {"EndlessLoop", "SetSequence", "while true do end", OUT_OF_TIME("ran past its time budget")},
    {"EndlessCaughtLoop", "DoBinds", "while true do pcall(function() while true do end end) end",
     OUT_OF_TIME("ran past its time budget")},
    {"HugeFrameCount", "ShowLogo", "system.Logo:ShowAnimated('Logos\\\\Splash', 2000000000, 1, 1, 1.0, true)",
     "ShowAnimated: 2000000000 frames in 1 x 1 cells"},
    {"NoFrames", "ShowLogo", "system.Logo:ShowAnimated('Logos\\\\Splash', 0, 2, 2, 1.0, true)",
     "ShowAnimated: 0 frames in 2 x 2 cells"},
    {"ShowTimeNaN", "ShowLogo", "system.Logo:SetShowTime(0/0)", "bad argument #1 to 'SetShowTime'"},
    {"MinTimeNegative", "ShowLogo", "system.Logo:SetMinTime(-1)", "SetMinTime: -1 seconds is not a time"},
    {"StartDelayNegative", "SetSequence", "system.AppStart:SetStartDelay(-0.5)",
     "SetStartDelay: -0.5 seconds is not a time"},
    {"HugeSheet", "ShowLogo", "system.Logo:ShowAnimated('Logos\\\\Splash', 2000000000, 65536, 65536, 1.0, true)",
     "ShowAnimated: 2000000000 frames, more than a logo's 65536"},
    {"LoopingHandler", "DoBinds", "xpcall(function() while true do end end, function() while true do end end)",
     OUT_OF_TIME("ran past its time budget")},
    {"EndlessShows", "ShowLogo",
     "system.Logo:SetShowTime(0) while true do system.Logo:ShowStatic('Logos\\\\Splash', true) end",
     OUT_OF_TIME("ran past its time budget")},
    {"EndlessFullscreen", "ConfigureApp",
     "while true do system.AppConfig:SetFullscreen(true) system.AppConfig:SetFullscreen(false) end",
     OUT_OF_TIME("ran past its time budget")},
    {"EndlessHugeStrings", "SetSequence", "while true do local s = string.rep('x', 2^24) end",
     OUT_OF_TIME("ran past its time budget")},
    {"DoublingString", "SetSequence", "local s = 'x' while true do s = s .. s end",
     "not enough memory: scripts may hold 64 MB"},
    {"NewGivesNumber", "new", "return 5", "class \"Startup\": new gave number, not a table"},
    {"RaisedError", "SetSequence", "error('no menu today')", "no menu today", 1, true},
    {"SyntaxError", "SetSequence", "if then", "unexpected symbol near 'then'"},
    // The framework's own writes (AppStart, the class tables, clearing at exit) run no script
    // code: the start-up queues nothing and the program ends by itself.
    {"WritesRunNoMetamethods", "new",
     "local mt = {__newindex = function() while true do end end} setmetatable(system, mt) setmetatable(_G, mt) "
     "return {}",
     "", 0},
    {"RequiresItself", "",
     "local n = 0 for i = 1, 3e7 do n = n + i end package.loaded.UserStartup = nil require('UserStartup')",
     OUT_OF_TIME("ran past its time budget of 3 seconds")},
    {"SlowLookups", "new", SPIN "return setmetatable({}, {__index = function() spin(2) end})",
     OUT_OF_TIME("start-up scripts ran past their time budget of 10 seconds")},
    {"ManyStates", "SetSequence", "for i = 1, 1000 do system.AppStart:AddAppState(system.Menu, 'x', -1) end",
     "AddAppState: more than 64 states queued by one start-up"},
    {"EndlessOutput", "SetSequence", "while true do io.write(string.rep('x', 4096)) end",
     "io.write: scripts may write at most 1 MB of output"},
    // A binding's own message for each refused call comes out of the same allowance.
    {"NativeMessageFlood", "SetSequence", "while true do system.Logo:ShowFromDir('/') end",
     "ShowFromDir: scripts may write at most 1 MB of output"},
    {"NestedWraps", "SetSequence",
     "local f = function() error('the cause') end for i = 1, 40 do local g = f f = function() coroutine.wrap(g)() "
     "end end f()",
     "Script error: [string \"Scripts\\UserStartup.lua\"]:3: the cause"},
    {"ErrorObject", "SetSequence", "error(setmetatable({}, {__tostring = function() return 'told by the object' end}))",
     "Script error: told by the object"},
    {"ErrorTable", "SetSequence", "error({})",
     "Script error: [string \"Scripts\\UserStartup.lua\"]:3: error object is a table value"},
    {"NoClass", "", "x = 1", "no class table \"Startup\": the script defines none"},
    // The C library would read the number's every digit into memory of its own.
    {"HugeNumberRead", "SetSequence", "io.open('DIGITS'):read('*n')",
     "digits.txt: more than the 16777216 bytes a script may read in one call", 1, false, true},
};

void PrintTo(const SHostileStartup& c, std::ostream* out) { *out << c.name; }

// Errors a script can catch, raised in one start-up each inside a pcall and each caught error's
// message checked. The cases above leave errors of the same kinds uncaught (RaisedError: the
// script's own, ShowTimeNaN: a binding's bad argument).
struct SCaughtError {
  const char* name;
  const char* code;
  const char* error;  // part of the caught error's message
};

const SCaughtError kCaughtErrors[] = {
    {"DeepPattern", "string.find(string.rep('a', 200000), string.rep('a?', 200000) .. string.rep('a', 200000))",
     "string.find: pattern too complex"},
    {"HookRemoved", "debug.sethook() while true do end", "attempt to call field 'sethook' (a nil value)"},
    {"FileWritten", "io.open('WRITTEN', 'w'):write('x')", "io.open: scripts may not write files"},
    {"OutputRedirected", "io.output('WRITTEN') io.write('x')", "io.output: scripts may not write files"},
    {"StartDelayNaN", "system.AppStart:SetStartDelay(0/0)", "bad argument #1 to 'SetStartDelay'"},
    {"FadeTimeInfinite", "system.Logo:SetFadeTime(1/0)", "bad argument #1 to 'SetFadeTime'"},
    {"ExponentialPattern", "string.find(string.rep('a', 60), string.rep('a-', 60) .. 'b')",
     "string.find: pattern too complex"},
    {"LoopingFinalizer", "getmetatable(newproxy(true)).__gc = function() while true do end end",
     "attempt to call global 'newproxy'"},
    {"LoopingFileFinalizer", "getmetatable(io.stdout).__gc = function() while true do end end",
     "attempt to index a string value"},
    {"StandardInput", "io.read()", "io.read: scripts may not read the standard input"},
    {"Precompiled", "loadstring('\\27Lua')", "loadstring: precompiled chunks are not open to scripts"},
    {"StateNaN", "system.AppStart:AddAppState(0/0, '', -1)", "bad argument #1 to 'AddAppState' (int expected, got "},
    {"StateBeyondInt", "system.AppStart:AddAppState(2^32 + 1, '', -1)",
     "bad argument #1 to 'AddAppState' (int expected, got 4294967297)"},
    {"DebugGetinfo", "debug.getinfo(1, 'f')", "attempt to call field 'getinfo' (a nil value)"},
    {"DebugFunctions", "debug.getregistry()", "attempt to call field 'getregistry' (a nil value)"},
    {"LoadOriginal", "load(function() end)", "attempt to call global 'load' (a nil value)"},
    {"LongArgument", "system.AppStart:AddAppState(system.Menu, string.rep('x', 2^24), -1)",
     "bad argument #2 to 'AddAppState' (const char* expected, got a text of 16777216 bytes, more than 1024)"},
};

// The code's placeholder (as "WRITTEN", the path a script must not write) stands for the path.
std::string WithPath(std::string code, const std::string& placeholder, const std::string& path) {
  const size_t at = code.find(placeholder);
  if (at != std::string::npos) code.replace(at, placeholder.size(), path);
  return code;
}

std::string WithWrittenPath(const std::string& code, const std::string& written) {
  return WithPath(code, "WRITTEN", written);
}

std::string HostileScript(const SHostileStartup& c, const std::string& written, const std::string& digits) {
  const std::string code = WithPath(WithWrittenPath(c.code, written), "DIGITS", digits);
  if (!*c.method) return code;
  return std::string("Startup = class()\nfunction Startup:") + c.method + "()\n  " + code + "\nend\n";
}

// Each case in a pcall of its own, its name and what it raised (or "no error") on a line; then
// the start-up ends at once with nothing queued, and the program with it.
std::string CatchingScript(const std::string& written) {
  std::string script =
      "Startup = class()\n"
      "local function try(name, f)\n"
      "  local ok, e = pcall(f)\n"
      "  io.write(name, ': ', ok and 'no error' or tostring(e), '\\n')\n"
      "end\n"
      "function Startup:SetSequence()\n"
      "  system.AppStart:SetStartDelay(0)\n";
  for (const SCaughtError& c : kCaughtErrors) {
    script += std::string("  try('") + c.name + "', function() " + WithWrittenPath(c.code, written) + " end)\n";
  }
  return script + "end\n";
}

std::string ReadAll(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The line of the text that starts with the prefix; empty when there is none.
std::string LineStartingWith(const std::string& text, const std::string& prefix) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) == 0) return line;
  }
  return "";
}

// Whether the text holds one of the alternatives of the wanted text, split by " | ".
bool HasOneOf(const std::string& text, const std::string& wanted) {
  for (size_t start = 0;;) {
    const size_t end = wanted.find(" | ", start);
    if (text.find(wanted.substr(start, end - start)) != std::string::npos) return true;
    if (end == std::string::npos) return false;
    start = end + 3;
  }
}

// Every case from loose files, and those that read what the archive holds from it too.
std::vector<std::tuple<SHostileStartup, bool>> HostileStartupRuns() {
  std::vector<std::tuple<SHostileStartup, bool>> runs;
  for (const SHostileStartup& c : kHostileStartups) {
    runs.emplace_back(c, false);
    if (c.packed) runs.emplace_back(c, true);
  }
  return runs;
}

class HostileStartup : public testing::TestWithParam<std::tuple<SHostileStartup, bool>> {};

// What a program that ended a script at its memory limit may have held at most, sanitizer
// included: well below what any of the scripts would take without the limits.
const long long kPeakMemory = 640ll << 20;
// What scripts may write, and the engine's own few lines.
const uintmax_t kOutputLimit = Kestrom::kScriptOutputBytes + 4096;

}  // namespace

// Each ends the program with its script error and status 1, or where it is harmless lets it end
// by itself with status 0: never a signal, never a hang, never a file written, never more
// output than scripts may write, never more memory than a program holds.
TEST_P(HostileStartup, EndsWithAScriptError) {
  if (!IsInstalled("Xvfb")) GTEST_SKIP() << "needs Xvfb (scripts/deps.sh)";
  const auto& [c, packed] = GetParam();
  CVirtualDisplay display(1024, 768);
  ASSERT_FALSE(display.GetName().empty());
  CTempFolder elsewhere;
  const std::string written = elsewhere.GetPath() + "/written.txt";
  const std::string digits =
      c.digits ? elsewhere.Write("digits.txt", std::string(Kestrom::GetScriptReadBytes() + 1, '7')) : "";
  CProgramCopy copy(packed, {{"Scripts/UserStartup.lua", HostileScript(c, written, digits)}});
  CChildProcess program(copy.Start(display.GetName()));
  ASSERT_TRUE(program.IsStarted());
  // The start-up's time budget, the start-up and a margin for a loaded machine.
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(30)), c.status) << "a signal or a hang";
  const std::string errors = ReadAll(copy.GetErrorPath());
  if (*c.error) {
    EXPECT_NE(errors.find("Script error: "), std::string::npos) << errors;
    EXPECT_TRUE(HasOneOf(errors, c.error)) << errors;
  } else {
    EXPECT_EQ(errors.find("Script error: "), std::string::npos) << errors;
  }
  EXPECT_FALSE(std::filesystem::exists(written));
  EXPECT_LT(program.GetPeakMemory(), kPeakMemory);
  EXPECT_LE(std::filesystem::file_size(copy.GetOutputPath()), kOutputLimit);
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, HostileStartup, testing::ValuesIn(HostileStartupRuns()),
                         [](const testing::TestParamInfo<std::tuple<SHostileStartup, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Packed" : "Loose");
                         });

// Caught, each error leaves the script going: the start-up runs every case, and the program
// ends by itself without a script error, having written nothing.
TEST(HostileStartupCaught, EachErrorIsRaisedWithItsMessage) {
  if (!IsInstalled("Xvfb")) GTEST_SKIP() << "needs Xvfb (scripts/deps.sh)";
  CVirtualDisplay display(1024, 768);
  ASSERT_FALSE(display.GetName().empty());
  CTempFolder elsewhere;
  const std::string written = elsewhere.GetPath() + "/written.txt";
  CProgramCopy copy(false, {{"Scripts/UserStartup.lua", CatchingScript(written)}});
  CChildProcess program(copy.Start(display.GetName()));
  ASSERT_TRUE(program.IsStarted());
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(30)), 0) << "a signal or a hang";
  const std::string output = ReadAll(copy.GetOutputPath());
  for (const SCaughtError& c : kCaughtErrors) {
    const std::string line = LineStartingWith(output, c.name + std::string(": "));
    EXPECT_NE(line.find(c.error), std::string::npos) << c.name << ": " << line;
  }
  EXPECT_EQ(ReadAll(copy.GetErrorPath()).find("Script error: "), std::string::npos) << ReadAll(copy.GetErrorPath());
  EXPECT_FALSE(std::filesystem::exists(written));
  EXPECT_LT(program.GetPeakMemory(), kPeakMemory);
}

// A player who closes the window while the start-up's script works ends the program soon,
// without a script error, however much of its budget the start-up has left.
TEST_P(PannatoCopy, ClosingTheWindowEndsAStartUpThatWorks) {
  if (!IsInstalled("Xvfb")) GTEST_SKIP() << "needs Xvfb (scripts/deps.sh)";
  CVirtualDisplay display(1024, 768);
  ASSERT_FALSE(display.GetName().empty());
  CProgramCopy copy(GetParam(),
                    {{"Scripts/UserStartup.lua", "Startup = class()\n" SPIN "function Startup:new()\n"
                                                 "  io.write('working\\n') io.flush()\n"
                                                 "  return setmetatable({}, {__index = function() spin(2.5) end})\n"
                                                 "end\n"}});
  CChildProcess program(copy.Start(display.GetName()));
  ASSERT_TRUE(program.IsStarted());
  ASSERT_TRUE(copy.WaitForOutput("working")) << ReadAll(copy.GetErrorPath());
  kill(program.GetPid(), SIGTERM);
  // Well before the start-up's budget would have ended it.
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(6)), 0);
  EXPECT_EQ(ReadAll(copy.GetErrorPath()).find("Script error"), std::string::npos) << ReadAll(copy.GetErrorPath());
}

namespace {

// Shows every picture of a folder beside the program, each for a second, then the menu.
const char* const kFolderShow = R"(Startup = class()
function Startup:SetSequence() system.AppStart:AddAppState(system.Menu, "", -1) end
function Startup:ShowLogo()
  system.Logo:SetShowTime(1)
  io.write("showing\n") io.flush()
  system.Logo:ShowFromDir("Shots")
end
)";

const int kFolderPictures = 300;
// What a program that shows large pictures may hold at most, sanitizer included: a 4096 x 4096
// picture takes the program near 0.6 GB.
const long long kShowPeakMemory = 1ll << 30;

class HostileShows : public testing::TestWithParam<bool> {};

}  // namespace

// A player who closes the window while a folder of pictures shows ends the program between two
// pictures, however many are left; from the archive too, which the folder's show leaves for
// loose files and comes back to.
TEST_P(HostileShows, ClosingTheWindowEndsAFolderShowBetweenPictures) {
  if (!IsInstalled("Xvfb")) GTEST_SKIP() << "needs Xvfb (scripts/deps.sh)";
  CVirtualDisplay display(1024, 768);
  ASSERT_FALSE(display.GetName().empty());
  CProgramCopy copy(GetParam(), {{"Scripts/UserStartup.lua", kFolderShow}});
  // One picture that takes a while to load, under as many names.
  const std::filesystem::path shots = std::filesystem::path(copy.GetProgram()).parent_path() / "Shots";
  std::filesystem::create_directory(shots);
  SJpegOptions options;
  options.nQuality = 50;
  const std::vector<uint8_t> picture = WriteJPEG(FlatPicture(2048, 2048, {90, 60, 200, 255}), options);
  std::ofstream(shots / "0.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(picture.data()), static_cast<std::streamsize>(picture.size()));
  for (int i = 1; i < kFolderPictures; ++i) {
    std::filesystem::create_hard_link(shots / "0.jpg", shots / (std::to_string(i) + ".jpg"));
  }
  CChildProcess program(copy.Start(display.GetName()));
  ASSERT_TRUE(program.IsStarted());
  ASSERT_TRUE(copy.WaitForOutput("showing")) << ReadAll(copy.GetErrorPath());
  // Well into the pictures.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  kill(program.GetPid(), SIGTERM);
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(15)), 0) << "a signal or a hang";
  EXPECT_EQ(ReadAll(copy.GetErrorPath()).find("Script error"), std::string::npos) << ReadAll(copy.GetErrorPath());
  EXPECT_LT(program.GetPeakMemory(), kShowPeakMemory);
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, HostileShows, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Packed" : "Loose"; });

namespace {

// A large splash in the middle of the screen for three seconds, then the menu for a second,
// after which the program ends by itself.
const char* const kLargeSplash = R"(Startup = class()
function Startup:SetSequence()
  system.AppStart:SetStartDelay(0)
  system.AppStart:AddAppState(system.Menu, "", 1)
end
function Startup:ShowLogo()
  system.Logo:SetShowTime(3)
  system.Logo:ShowStatic("Logos\\Large", false)
end
)";

const uint8_t kSplashColour[3] = {40, 200, 120};

SWindowPixel WindowCentre(SWindowSize window) { return {window.width / 2, window.height / 2}; }

}  // namespace

// Decoding the picture takes the sanitized program seconds, which are the show's, not the
// script's: the splash shows, and the game goes on.
TEST(HostileSplash, A4096By4096DctzSplashShowsAndTheMenuFollows) {
  if (!IsInstalled("Xvfb")) GTEST_SKIP() << "needs Xvfb (scripts/deps.sh)";
  CVirtualDisplay display(1024, 768);
  ASSERT_FALSE(display.GetName().empty());
  const std::vector<uint8_t> splash =
      WriteDCTZ(FlatPicture(4096, 4096, {kSplashColour[0], kSplashColour[1], kSplashColour[2], 255}));
  CProgramCopy copy(false, {{"Scripts/UserStartup.lua", kLargeSplash},
                            {"Logos/Large.dctz", std::string(splash.begin(), splash.end())}});
  CProgramWindow window(display.GetName());
  CChildProcess program(copy.Start(display.GetName()));
  ASSERT_TRUE(program.IsStarted());
  window.Follow(program);
  ASSERT_TRUE(window.Find("Pannato", std::chrono::seconds(30))) << ReadAll(copy.GetErrorPath());
  EXPECT_TRUE(window.WaitForColour(WindowCentre, kSplashColour, 12, std::chrono::seconds(30)));
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(30)), 0) << ReadAll(copy.GetErrorPath());
  EXPECT_EQ(ReadAll(copy.GetErrorPath()).find("Script error"), std::string::npos) << ReadAll(copy.GetErrorPath());
  EXPECT_LT(program.GetPeakMemory(), kShowPeakMemory);
}
