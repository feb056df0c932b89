#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "Framework/Script/ksScriptFileReads.h"
#include "Framework/Script/ksScriptRestrictions.h"
#include "Framework/Script/ksScriptTimeLimit.h"
#include "Support/PipeSwapper.h"
#include "Support/ScriptTestKit.h"
#include "Support/TempFolder.h"

using TestSupport::CScriptTestKit;

// Reads give what the library's reads give, numbers too, however they go in chunks.
TEST(ScriptFileReads, GiveWhatTheLibrarysReadsGive) {
  CTempFolder folder;
  const std::string path = folder.Write("note.txt", "  12.5e1 rest\nsecond line\n0x1F\n-3 x");
  CScriptTestKit kit;
  const std::string open = "local f = io.open('" + path + "') ";
  const struct {
    std::string code;
    std::string error;  // empty: it runs
  } kCases[] = {
      {open + "assert(f:read('*n') == 125 and f:read('*l') == ' rest')", ""},
      {open + "f:read('*l') local a, b = f:read(6, '*l') assert(a == 'second' and b == ' line')", ""},
      {open + "f:read('*l') f:read('*l') assert(f:read('*n') == 31 and f:read('*n') == -3 and f:read('*n') == nil)",
       ""},
      {open + "assert(f:read('*a') == '  12.5e1 rest\\nsecond line\\n0x1F\\n-3 x' and f:read(0) == nil)", ""},
      {open + "assert(f:read(0) == '') f:read('*l', '*l', '*l') local a, b = f:read('*a', '*a') assert(a == '-3 x' and "
              "b == '')",
       ""},
      {open + "local n = 0 for line in f:lines() do n = n + 1 end assert(n == 4)", ""},
      {"local n = 0 for line in io.lines('" + path + "') do n = n + 1 end assert(n == 4)", ""},
      {"io.input('" + path + "') assert(io.read('*n', '*l') == 125)", ""},
      {open + "f:read('*x')", "bad argument #1 to 'read' (invalid format)"},
      {open + "f:close() f:read()", "attempt to use a closed file"},
  };
  for (const auto& c : kCases) {
    const std::string error = kit.Run(c.code);
    if (c.error.empty()) {
      EXPECT_EQ(error, "") << c.code;
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.code << ": " << error;
    }
  }
}

namespace {

// What the C library's fscanf "%lf" makes of a file: the number as Lua writes it ("%.14g", "nil"
// for none) and what is left after it.
std::pair<std::string, std::string> ScanWithTheCLibrary(const std::string& path) {
  FILE* file = fopen(path.c_str(), "rb");
  double number = 0.0;
  char text[32] = "nil";
  if (fscanf(file, "%lf", &number) == 1) snprintf(text, sizeof text, "%.14g", number);
  std::string rest;
  for (int c = getc(file); c != EOF; c = getc(file)) rest += static_cast<char>(c);
  fclose(file);
  return {text, rest};
}

}  // namespace

// A number is read as the C library's "%lf" reads one, words and hexadecimal numerals too;
// what it takes is gone, what ends it is read next.
TEST(ScriptFileReads, ReadANumberAsTheCLibraryDoes) {
  CTempFolder folder;
  CScriptTestKit kit;
  const struct {
    const char* text;
    const char* number;
    const char* rest;
  } kCases[] = {
      {"  \n\t12.5e1 rest", "125", " rest"},
      {"inf", "inf", ""},
      {"-inf x", "-inf", " x"},
      {"+INF", "inf", ""},
      {"Infinity!", "inf", "!"},
      {"infx", "inf", "x"},
      {"infin", "nil", ""},
      {"infinx", "nil", ""},
      {"inx", "nil", ""},
      {"nan", "nan", ""},
      {"-NaN;", "-nan", ";"},
      {"nan(1)", "nan", "(1)"},
      {"na", "nil", ""},
      {"1e400", "inf", ""},
      {"1e+x", "1", "x"},
      {"1e+-2", "1", "-2"},
      {"1e5e", "100000", "e"},
      {"1.5.3", "1.5", ".3"},
      {".5", "0.5", ""},
      {"5.", "5", ""},
      {".e1", "nil", "e1"},
      {"-x", "nil", "x"},
      {"- 5", "nil", " 5"},
      {"+", "nil", ""},
      {"0x1.8p1x", "3", "x"},
      {"0X1P-1", "0.5", ""},
      {"0x1e", "30", ""},
      {"0x", "nil", ""},
      {"0xg", "nil", "g"},
      {"0xp1", "nil", "p1"},
      {"0x.", "0", ""},
      {"1,5", "1", ",5"},
      {"12abc", "12", "abc"},
      {"   ", "nil", ""},
  };
  for (const auto& c : kCases) {
    const std::string path = folder.Write("number.txt", c.text);
    const std::string read = kit.Eval("(function() local f = io.open('" + path +
                                      "') local n = f:read('*n') return tostring(n) .. '|' .. f:read('*a') end)()");
    EXPECT_EQ(read, std::string(c.number) + "|" + c.rest) << c.text;
    EXPECT_EQ(ScanWithTheCLibrary(path), std::make_pair(std::string(c.number), std::string(c.rest))) << c.text;
  }
}

// One call reads no more than a script file may hold, on the scripts' memory: a number of
// endless digits as much as a whole file or a line; the error names the script's line, the
// function and the file.
TEST(ScriptFileReads, AreBoundedAndNameTheFile) {
  CTempFolder folder;
  const std::string digits = folder.Write("digits.txt", std::string(Kestrom::GetScriptReadBytes() + 1, '7'));
  const std::string large = folder.Write("large.txt", std::string(15 << 20, 'x'));
  const std::string past = digits + ": more than the 16777216 bytes a script may read in one call";
  const std::string fileRead = "test:1: file:read: ";
  CScriptTestKit kit;
  const struct {
    std::string code;
    std::string error;
  } kCases[] = {
      {"io.open('" + digits + "'):read('*n')", fileRead + past},
      {"io.open('" + digits + "'):read('*a')", fileRead + past},
      {"io.open('" + digits + "'):read('*l')", fileRead + past},
      {"io.open('" + digits + "'):read(2^30)", fileRead + past},
      {"io.open('" + digits + "'):read(2^23, 2^23, 2)", fileRead + past},
      {"io.input('" + digits + "') io.read('*n')", "test:1: io.read: " + past},
      {"for line in io.lines('" + digits + "') do end", "test:1: io.lines: " + past},
      {"local held = {} for i = 1, 40 do held[i] = string.rep('x', 2^20) .. i end io.open('" + large + "'):read('*a')",
       fileRead + large + ": not enough memory: scripts may hold 64 MB"},
  };
  for (const auto& c : kCases) EXPECT_EQ(kit.Run(c.code), c.error) << c.code;
}

// Scripts read files but never write them; the other io functions are as they were.
TEST(ScriptRestrictions, FilesOpenForReadingOnly) {
  CTempFolder folder;
  const std::string existing = folder.Write("note.txt", "first line\n");
  const std::string created = folder.GetPath() + "/created.txt";
  CScriptTestKit kit;
  const struct {
    std::string code;
    std::string error;  // empty: it runs
  } kCases[] = {
      {"assert(io.open('" + existing + "'):read('*l') == 'first line')", ""},
      {"assert(io.open('" + existing + "', 'rb'))", ""},
      {"for line in io.lines('" + existing + "') do end", ""},
      {"io.input('" + existing + "') assert(io.read('*l') == 'first line')", ""},
      {"assert(io.output() == io.stdout) io.write('')", ""},
      {"io.open('" + created + "', 'w')", "test:1: io.open: scripts may not write files (mode \"w\")"},
      {"io.open('" + created + "', 'wb')", "test:1: io.open: scripts may not write files (mode \"wb\")"},
      {"io.open('" + created + "', 'a')", "test:1: io.open: scripts may not write files (mode \"a\")"},
      {"io.open('" + existing + "', 'r+')", "test:1: io.open: scripts may not write files (mode \"r+\")"},
      {"io.open('" + existing + "', 'w+')", "test:1: io.open: scripts may not write files (mode \"w+\")"},
      {"io.output('" + created + "')", "test:1: io.output: scripts may not write files"},
      {"io.output(io.stderr)", "test:1: io.output: scripts may not write files"},
      {"io.tmpfile()", "test:1: attempt to call field 'tmpfile' (a nil value)"},
      {"io.stdout.__index.write(io.stdout, 'x')", "test:1: attempt to index field '__index' (a nil value)"},
  };
  for (const auto& c : kCases) EXPECT_EQ(kit.Run(c.code), c.error) << c.code;
  EXPECT_FALSE(std::filesystem::exists(created));
  EXPECT_EQ(folder.Read("note.txt"), "first line\n");
}

// What could keep a script waiting where no hook reaches it is not read: the standard input
// and anything that is no regular file, as a named pipe, which already waits to be opened.
TEST(ScriptRestrictions, NothingThatCanWaitIsRead) {
  CTempFolder folder;
  const std::string pipe = folder.GetPath() + "/pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string existing = folder.Write("note.txt", "first line\n");
  const std::string missing = folder.GetPath() + "/missing";
  CScriptTestKit kit;
  const struct {
    std::string code;
    std::string error;  // empty: it runs
  } kCases[] = {
      {"io.read()", "test:1: io.read: scripts may not read the standard input"},
      {"io.lines()", "test:1: io.lines: scripts may not read the standard input"},
      {"io.input():read()", "test:1: file:read: scripts may not read the standard input"},
      {"io.input():lines()", "test:1: file:lines: scripts may not read the standard input"},
      {"io.open('" + pipe + "')", "test:1: io.open: \"" + pipe + "\" is not a regular file"},
      {"io.lines('" + pipe + "')", "test:1: io.lines: \"" + pipe + "\" is not a regular file"},
      {"io.input('" + pipe + "')", "test:1: io.input: \"" + pipe + "\" is not a regular file"},
      {"io.open('/dev/stdin')", "test:1: io.open: \"/dev/stdin\" is not a regular file"},
      {"io.open('" + folder.GetPath() + "')", "test:1: io.open: \"" + folder.GetPath() + "\" is not a regular file"},
      {"assert(select(2, io.open('" + missing + "')) == '" + missing + ": No such file or directory')", ""},
      {"io.input('" + existing + "') assert(io.read() == 'first line' and io.input():read() == nil)", ""},
      // A file opened by its name reads to its end and is closed there, as the library's own.
      {"local lines = io.lines('" + existing + "') assert(lines() == 'first line' and lines() == nil) lines()",
       "test:1: file is already closed"},
      {"io.lines('" + missing + "')",
       "test:1: bad argument #1 to 'lines' (" + missing + ": No such file or directory)"},
      {"io.input('" + missing + "')",
       "test:1: bad argument #1 to 'input' (" + missing + ": No such file or directory)"},
      {"io.lines({})", "test:1: bad argument #1 to 'lines' (string expected, got table)"},
  };
  for (const auto& c : kCases) EXPECT_EQ(kit.Run(c.code), c.error) << c.code;
}

// What is checked is the file opened, not a name before it is opened: while the path turns
// into a pipe and back, again and again, every open reads a regular file or is refused at
// once.
TEST(ScriptRestrictions, APipePutInAPathsPlaceIsNeverWaitedOn) {
  CTempFolder folder;
  CPipeSwapper swapper(folder.GetPath(), "first line\n");
  ASSERT_TRUE(swapper.IsReady());
  const std::string& path = swapper.GetPath();
  CScriptTestKit kit;
  const std::string code =
      "for i = 1, 300 do\n"
      "  local ok, f = pcall(io.open, '" +
      path +
      "')\n"
      "  if ok then assert(f:read('*l') == 'first line') f:close() read = read + 1\n"
      "  else refused = refused + 1 end\n"
      "  pcall(io.lines, '" +
      path + "') pcall(io.input, '" + path +
      "')\n"
      "end\n"
      "collectgarbage()";
  // Until both have been met a few times over, however the threads take turns.
  EXPECT_EQ(kit.Run("read, refused = 0, 0"), "");
  for (int run = 0; run < 200 && std::stoi(kit.Eval("math.min(read, refused)")) < 100; ++run) {
    EXPECT_EQ(kit.Run(code), "") << run;
  }
  EXPECT_GE(std::stoi(kit.Eval("math.min(read, refused)")), 1) << "both a file and the pipe met";
  swapper.Stop();
  EXPECT_FALSE(swapper.WasWaitedOn()) << "a script waited on the pipe";
}

// A precompiled chunk is loaded without any check of its code: scripts load text only.
TEST(ScriptRestrictions, ChunksLoadFromSourceTextOnly) {
  CScriptTestKit kit;
  const struct {
    std::string code;
    std::string error;  // empty: it runs
  } kCases[] = {
      {"assert(loadstring('return 7')() == 7)", ""},
      {"loadstring(string.dump(function() end))", "test:1: attempt to call field 'dump' (a nil value)"},
      {"loadstring('\\27Lua')", "test:1: loadstring: precompiled chunks are not open to scripts"},
  };
  for (const auto& c : kCases) EXPECT_EQ(kit.Run(c.code), c.error) << c.code;
}

// Lua runs a finalizer with its hooks off, where the time limit can't stop it: no script
// function can become one.
TEST(ScriptRestrictions, NoScriptFunctionCanBecomeAFinalizer) {
  CScriptTestKit kit;
  const struct {
    const char* code;
    const char* error;  // empty: it runs
  } kCases[] = {
      {"assert(newproxy == nil and debug.setmetatable == nil)", ""},
      {"assert(getmetatable(io.stdout) == 'FILE*')", ""},
      {"getmetatable(io.stdout).__gc = print", "test:1: attempt to index a string value"},
      {"setmetatable(io.stdout, {})", "test:1: bad argument #1 to 'setmetatable' (table expected, got userdata)"},
      {"assert(debug.traceback('x'):find('^x'))", ""},
      {"assert(select(2, xpcall(error, function() return 'handled' end)) == 'handled')", ""},
      {"assert(select('#', xpcall(function() return 1, 2 end, print)) == 3)", ""},
      {"assert(select(2, xpcall(error, error)) == nil)", ""},
      {"xpcall(print)", "test:1: bad argument #2 to 'xpcall' (value expected)"},
  };
  for (const auto& c : kCases) EXPECT_EQ(kit.Run(c.code), c.error) << c.code;
}

namespace {

double ThreadProcessorTime() {
  timespec time;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

double ThreadProcessorTimeTenTimes() { return ThreadProcessorTime() * 10.0; }

// The budget's clocks on the work the test does, whatever else the machine does: the wall
// clock follows the thread's processor time, so that the wall clock's limit can't come first
// on a busy machine, and the budget reads the framework's own clock, or the same time run ten
// times fast.
class CWorkClocks {
 public:
  explicit CWorkClocks(bool tenTimesFast) {
    Kestrom::SetScriptClocks(ThreadProcessorTime, tenTimesFast ? ThreadProcessorTimeTenTimes : nullptr);
  }
  ~CWorkClocks() { Kestrom::SetScriptClocks(nullptr, nullptr); }
  CWorkClocks(const CWorkClocks&) = delete;
  CWorkClocks& operator=(const CWorkClocks&) = delete;
};

}  // namespace

// A script that never ends is stopped after its budget, even one that catches the error.
TEST(ScriptTimeLimit, AnEndlessScriptIsAScriptErrorNamingIt) {
  CScriptTestKit kit;
  const std::string expected =
      "test:1: ran past its time budget of " + std::to_string(Kestrom::kScriptTimeBudgetSeconds) + " seconds";
  {
    const CWorkClocks clocks(false);
    EXPECT_EQ(kit.Run("while true do end"), expected) << "on the framework's own clock";
  }
  const CWorkClocks clocks(true);
  for (const char* code : {
           "while true do end",
           "while true do pcall(function() while true do end end) end",
           // The handler runs inside the raise of the time limit's error, where no hook runs.
           "xpcall(function() while true do end end, function() while true do end end)",
           // Time in library functions counts as it is spent, between the script's instructions.
           "while true do local s = string.rep('x', 2^22) end",
       }) {
    EXPECT_EQ(kit.Run(code), expected) << code;
  }
  EXPECT_EQ(kit.Run("x = 0 for i = 1, 100000 do x = x + i end"), "") << "the next call has a budget of its own";
  // Repeating an empty string takes no time, however often it is asked for.
  EXPECT_EQ(kit.Run("for i = 1, 100 do assert(string.rep('', 2^31 - 1) == '' and ('ab'):rep(3) == 'ababab') end"), "");
}

namespace {

// Clocks the test moves: each reading moves the wall clock on by a step (so that a script
// that loops sees time pass), and spend(seconds), a global function, moves the processor
// time on as a script's work would.
class CTestClocks {
 public:
  explicit CTestClocks(lua_State* L, double wallStep = 0.01) {
    s_fWall = 1000.0;
    s_fWork = 1000.0;
    s_fWallStep = wallStep;
    Kestrom::SetScriptClocks(Wall, Work);
    lua_register(L, "spend", Spend);
  }
  ~CTestClocks() { Kestrom::SetScriptClocks(nullptr, nullptr); }
  CTestClocks(const CTestClocks&) = delete;
  CTestClocks& operator=(const CTestClocks&) = delete;

  static void Pass(double wall, double work) {
    s_fWall += wall;
    s_fWork += work;
  }

 private:
  static double Wall() { return s_fWall += s_fWallStep; }
  static double Work() { return s_fWork; }
  static int Spend(lua_State* L) {
    s_fWork += luaL_checknumber(L, 1);
    return 0;
  }

  static inline double s_fWall = 0.0;
  static inline double s_fWork = 0.0;
  static inline double s_fWallStep = 0.0;
};

// Spins until the budget's error ends it.
const char* const kEndless = "while true do end";

}  // namespace

// The time a picture is shown to the player is not the script's, neither the wall clock's
// wait nor the processor time that showing it takes; the script's own work still counts.
TEST(ScriptTimeLimit, TimeShowingPicturesIsNotTheScripts) {
  CScriptTestKit kit;
  const CTestClocks clocks(kit.L());
  const Kestrom::CScriptCallTime call(kit.L());
  CTestClocks::Pass(0.0, Kestrom::kScriptTimeBudgetSeconds - 0.5);
  {
    const Kestrom::CScriptShowTime show;
    CTestClocks::Pass(Kestrom::kScriptWaitSeconds + 5.0, 2.0);
    EXPECT_FALSE(show.IsOver());
  }
  EXPECT_FALSE(Kestrom::IsPastScriptTime());
  CTestClocks::Pass(0.0, 1.0);
  EXPECT_TRUE(Kestrom::IsPastScriptTime());
}

// A long read looks at the script's time between its chunks, and names the file.
TEST(ScriptFileReads, LookAtTheScriptsTime) {
  CTempFolder folder;
  const std::string large = folder.Write("large.txt", std::string(4 << 20, 'x'));
  CScriptTestKit kit;
  const CTestClocks clocks(kit.L(), 1.0);
  const std::string error = kit.Run("io.open('" + large + "'):read('*a')");
  EXPECT_NE(error.find("file:read: " + large + ": waited past the wall-clock limit of " +
                       std::to_string(Kestrom::kScriptWaitSeconds) + " seconds"),
            std::string::npos)
      << error;
}

namespace {

// Clocks that end the budget on one side of a loop of reads: at the first reading, from a
// given one on, taken while script code runs (its own instructions) or while native code
// does (a read, as it is called, starts or goes on). The wall clock moves on at each reading
// far enough that every check reads the processor time, and no further than the wall clock's
// limit allows a few thousand checks.
class CSideClocks {
 public:
  CSideClocks(lua_State* L, bool scriptSide, int from) {
    s_L = L;
    s_bScriptSide = scriptSide;
    s_nFrom = from;
    s_nReadings = 0;
    s_fWall = 1000.0;
    s_fWork = 1000.0;
    Kestrom::SetScriptClocks(Wall, Work);
  }
  ~CSideClocks() { Kestrom::SetScriptClocks(nullptr, nullptr); }
  CSideClocks(const CSideClocks&) = delete;
  CSideClocks& operator=(const CSideClocks&) = delete;

 private:
  static double Wall() { return s_fWall += 0.005; }
  static double Work() {
    if (++s_nReadings >= s_nFrom && IsScriptRunning() == s_bScriptSide) s_fWork = 2000.0;
    return s_fWork;
  }
  static bool IsScriptRunning() {
    lua_Debug ar;
    return lua_getstack(s_L, 0, &ar) && lua_getinfo(s_L, "S", &ar) && strcmp(ar.what, "C") != 0;
  }

  static inline lua_State* s_L = nullptr;
  static inline bool s_bScriptSide = false;
  static inline int s_nFrom = 0;
  static inline int s_nReadings = 0;
  static inline double s_fWall = 0.0;
  static inline double s_fWork = 0.0;
};

}  // namespace

// A loop of reads stopped by the time limit names the script's line and the file it reads,
// whether the time ran out in a read or in the loop's own instructions (the first check of
// those comes some hundred lines in, as the loop counts to 30 after each line).
TEST(ScriptFileReads, ALoopOfReadsPastItsTimeNamesItsLineAndFile) {
  CTempFolder folder;
  std::string lines;
  for (int i = 0; i < 5000; ++i) lines += "12\n";
  const std::string path = folder.Write("lines.txt", lines);
  const std::string past =
      path + ": ran past its time budget of " + std::to_string(Kestrom::kScriptTimeBudgetSeconds) + " seconds";
  const std::string open = "local f = io.open('" + path + "') ";
  const std::string body = " for i = 1, 30 do end ";
  const struct {
    std::string code;
    const char* doing;
  } kLoops[] = {
      {"for line in io.lines('" + path + "') do" + body + "end", "io.lines"},
      {open + "for line in f:lines() do" + body + "end", "file:lines"},
      {open + "while f:read('*l') do" + body + "end", "file:read"},
      {"io.input('" + path + "') while io.read('*n') do" + body + "end", "io.read"},
  };
  CScriptTestKit kit;
  for (const auto& loop : kLoops) {
    const std::string expected = "test:1: " + std::string(loop.doing) + ": " + past;
    {
      const CSideClocks clocks(kit.L(), true, 10);
      EXPECT_EQ(kit.Run(loop.code), expected) << "in the loop's instructions: " << loop.code;
    }
    // A few readings on, one after another, so that each place in a read is the first.
    for (int from = 40; from < 48; ++from) {
      const CSideClocks clocks(kit.L(), false, from);
      EXPECT_EQ(kit.Run(loop.code), expected) << "in a read from reading " << from << ": " << loop.code;
    }
  }
}

// A call that waits rather than works ends by the wall clock, and says so.
TEST(ScriptTimeLimit, AWaitPastTheWallClocksLimitIsNamed) {
  CScriptTestKit kit;
  const CTestClocks clocks(kit.L(), 1.0);
  const std::string error = kit.Run(kEndless);
  EXPECT_NE(
      error.find("waited past the wall-clock limit of " + std::to_string(Kestrom::kScriptWaitSeconds) + " seconds"),
      std::string::npos)
      << error;
}

// A call made inside another shares its budget: a script that requires itself, or calls a
// loader, gets no fresh time at each level.
TEST(ScriptTimeLimit, ANestedCallSharesItsCallersBudget) {
  CScriptTestKit kit;
  const CTestClocks clocks(kit.L());
  const Kestrom::CScriptCallTime outer(kit.L());
  CTestClocks::Pass(0.0, Kestrom::kScriptTimeBudgetSeconds - 0.5);
  EXPECT_EQ(kit.Run("spend(0.4)"), "");
  EXPECT_NE(kit.Run("spend(0.2) " + std::string(kEndless)).find("ran past its time budget of 3 seconds"),
            std::string::npos);
}

// All the calls of a start-up share one budget, each call still having its own; a stop
// request ends the start-up at the next check, without a script error, and nothing of the
// start-up runs afterwards.
TEST(ScriptTimeLimit, AStartUpHasOneBudgetForAllItsCallsAndEndsWhenAskedTo) {
  CScriptTestKit kit;
  const CTestClocks clocks(kit.L());
  const std::string startupError = "start-up scripts ran past their time budget of " +
                                   std::to_string(Kestrom::kScriptStartupBudgetSeconds) + " seconds";
  {
    const Kestrom::CScriptStartupTime startup(nullptr);
    const double perCall = Kestrom::kScriptTimeBudgetSeconds - 0.5;
    int calls = 0;
    std::string error;
    while (error.empty() && calls < 10) {
      error = kit.Run("spend(" + std::to_string(perCall) + ") for i = 1, 100000 do end");
      ++calls;
    }
    EXPECT_NE(error.find(startupError), std::string::npos) << error;
    EXPECT_EQ(calls, static_cast<int>(Kestrom::kScriptStartupBudgetSeconds / perCall) + 1);
  }
  EXPECT_EQ(kit.Run("spend(2.5) for i = 1, 100000 do end"), "") << "the start-up's budget ended with it";

  int asked = 0;
  {
    const Kestrom::CScriptStartupTime startup([&] { return ++asked >= 3; });
    const size_t errors = CScriptTestKit::Errors().size();
    kit.Run(kEndless);
    EXPECT_TRUE(Kestrom::IsScriptStartupStopped());
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(kit.Run("ran = true"), "");
    EXPECT_EQ(CScriptTestKit::Errors().size(), errors);
  }
  EXPECT_FALSE(Kestrom::IsScriptStartupStopped());
  EXPECT_EQ(kit.Eval("ran"), "nil");
}

// Scripts write to the standard output, but not without end: past the bound every way of
// writing is a script error that names it.
TEST(ScriptRestrictions, OutputIsBounded) {
  const struct {
    const char* code;
    const char* error;
  } kCases[] = {
      {"for i = 1, 2000 do io.write(string.rep('x', 1000)) end", "test:1: io.write: scripts may write at most 1 MB"},
      {"for i = 1, 2000 do print(string.rep('x', 1000)) end", "test:1: print: scripts may write at most 1 MB"},
      {"for i = 1, 2000 do io.stdout:write(string.rep('x', 1000)) end",
       "test:1: file:write: scripts may write at most 1 MB"},
      {"for i = 1, 2000 do io.output():write(string.rep('x', 990), 1) end",
       "test:1: file:write: scripts may write at most 1 MB"},
  };
  for (const auto& c : kCases) {
    CScriptTestKit kit;
    testing::internal::CaptureStdout();
    const std::string error = kit.Run(c.code);
    fflush(stdout);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.code << ": " << error;
    EXPECT_LE(printed.size(), Kestrom::kScriptOutputBytes) << c.code;
    EXPECT_GT(printed.size(), Kestrom::kScriptOutputBytes / 10 * 9) << c.code;
  }
}

// A script error says its cause once: the innermost location and message, an error object's
// own text when it gives one in time, else what the object is and where it was raised.
TEST(ScriptErrors, KeepTheirCause) {
  CScriptTestKit kit;
  // Slow enough that only a script that never ends reaches the wall clock's limit.
  const CTestClocks clocks(kit.L(), 0.002);
  const struct {
    const char* code;
    const char* error;
  } kCases[] = {
      {"local f = function() error('the cause') end\n"
       "for i = 1, 40 do local g = f f = function() coroutine.wrap(g)() end end f()",
       "test:1: the cause"},
      {"error(setmetatable({}, {__tostring = function() return 'an object that tells' end}))", "an object that tells"},
      {"error({})", "test:1: error object is a table value"},
      {"error()", "test:1: error object is a nil value"},
      {"error(true, 2)", "test:1: error object is a boolean value"},
      {"local function raise()\n  error({}, 2)\nend\nraise()", "test:2: error object is a table value"},
      {"coroutine.wrap(function()\n  pcall(error, {})\n  error(print)\nend)()",
       "test:3: error object is a function value"},
      {"local caught = {}\npcall(error, caught)\nerror({})", "test:3: error object is a table value"},
      {"error(setmetatable({}, {__tostring = function() return {} end}))", "test:1: error object is a table value"},
      {"error(setmetatable({}, {__tostring = function() error('again') end}))",
       "test:1: error object is a table value"},
      {"error(setmetatable({}, {__tostring = function() while true do end end}))",
       "test:1: error object is a table value"},
      {"error('test:9: not a location twice', 0)", "test:9: not a location twice"},
      {"local function raise()\n  error('placed by its caller', 2)\nend\n\nraise()", "test:5: placed by its caller"},
  };
  for (const auto& c : kCases) EXPECT_EQ(kit.Run(c.code), c.error) << c.code;
}
