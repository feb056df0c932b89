#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "Framework/Script/ksScriptRestrictions.h"
#include "Framework/Script/ksScriptTimeLimit.h"
#include "Support/ScriptTestKit.h"
#include "Support/TempFolder.h"

using TestSupport::CScriptTestKit;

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
      {"io.tmpfile()", "test:1: io.tmpfile: not open to scripts"},
      {"debug.sethook()", "test:1: debug.sethook: not open to scripts"},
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
  CScriptTestKit kit;
  const struct {
    std::string code;
    std::string error;  // empty: it runs
  } kCases[] = {
      {"io.read()", "test:1: io.read: scripts may not read the standard input"},
      {"io.lines()", "test:1: io.lines: scripts may not read the standard input"},
      {"io.stdin:read()", "test:1: file:read: scripts may not read the standard input"},
      {"io.input():lines()", "test:1: file:lines: scripts may not read the standard input"},
      {"io.open('" + pipe + "')", "test:1: io.open: \"" + pipe + "\" is not a regular file"},
      {"io.lines('" + pipe + "')", "test:1: io.lines: \"" + pipe + "\" is not a regular file"},
      {"io.input('" + pipe + "')", "test:1: io.input: \"" + pipe + "\" is not a regular file"},
      {"dofile('" + pipe + "')", "test:1: dofile: \"" + pipe + "\" is not a regular file"},
      {"loadfile('/dev/stdin')", "test:1: loadfile: \"/dev/stdin\" is not a regular file"},
      {"io.open('" + folder.GetPath() + "')", "test:1: io.open: \"" + folder.GetPath() + "\" is not a regular file"},
      {"assert(select(2, io.open('" + folder.GetPath() + "/missing')))", ""},
      {"io.input('" + existing + "') assert(io.read() == 'first line' and io.input():read() == nil)", ""},
      {"io.input(io.stdin) io.read()", "test:1: io.read: scripts may not read the standard input"},
  };
  for (const auto& c : kCases) EXPECT_EQ(kit.Run(c.code), c.error) << c.code;
}

// A precompiled chunk is loaded without any check of its code: scripts load text only, in
// every way they can load a chunk.
TEST(ScriptRestrictions, ChunksLoadFromSourceTextOnly) {
  CTempFolder folder;
  const std::string text = folder.Write("text.lua", "return 7");
  const std::string precompiled = folder.Write("precompiled.lua", "\x1bLua\x51");
  const std::string hashed = folder.Write("hashed.lua", "#!/bin/lua\n\x1bLua\x51");
  CScriptTestKit kit;
  const struct {
    std::string code;
    std::string error;  // empty: it runs
  } kCases[] = {
      {"assert(loadstring('return 7')() == 7)", ""},
      {"loadstring(string.dump(function() end))", "test:1: loadstring: precompiled chunks are not open to scripts"},
      {"loadstring('\\27Lua')", "test:1: loadstring: precompiled chunks are not open to scripts"},
      {"local parts, i = {'return ', '7'}, 0\n"
       "assert(load(function() i = i + 1 return parts[i] end)() == 7)",
       ""},
      {"local chunk = string.dump(function() end)\n"
       "load(function() local piece = chunk chunk = nil return piece end)",
       "test:2: load: precompiled chunks are not open to scripts"},
      {"assert(select(2, load(function() error('reader failed') end)):find('reader failed'))", ""},
      {"assert(loadfile('" + text + "')() == 7 and dofile('" + text + "') == 7)", ""},
      {"loadfile('" + precompiled + "')", "test:1: loadfile: precompiled chunks are not open to scripts"},
      {"dofile('" + hashed + "')", "test:1: dofile: precompiled chunks are not open to scripts"},
      {"assert(select(2, loadfile('" + folder.GetPath() + "/missing.lua')))", ""},
      {"loadfile()", "test:1: loadfile: scripts may not read the standard input"},
      {"dofile()", "test:1: dofile: scripts may not read the standard input"},
  };
  for (const auto& c : kCases) EXPECT_EQ(kit.Run(c.code), c.error) << c.code;
}

// Lua runs a finalizer with its hooks off, where the time limit can't stop it: no script
// function can become one, and the debug library reaches neither metatables of userdata
// nor the registry, environments or native stack slots.
TEST(ScriptRestrictions, NoScriptFunctionCanBecomeAFinalizer) {
  CScriptTestKit kit;
  const struct {
    const char* code;
    const char* error;  // empty: it runs
  } kCases[] = {
      {"assert(newproxy == nil)", ""},
      {"assert(getmetatable(io.stdout) == 'FILE*' and debug.getmetatable(io.stdout) == 'FILE*')", ""},
      {"getmetatable(io.stdout).__gc = print", "test:1: attempt to index a string value"},
      {"debug.setmetatable(io.stdout, {__gc = print})", "test:1: debug.setmetatable: the metatable is protected"},
      {"assert(debug.setmetatable({}, {}))", ""},
      {"debug.getregistry()", "test:1: debug.getregistry: not open to scripts"},
      {"debug.getfenv(io.lines)", "test:1: debug.getfenv: not open to scripts"},
      {"debug.setfenv(print, {})", "test:1: debug.setfenv: not open to scripts"},
      {"debug.setlocal(1, 1, 0)", "test:1: debug.setlocal: not open to scripts"},
      {"debug.debug()", "test:1: debug.debug: not open to scripts"},
      {"assert(debug.traceback('x'):find('^x'))", ""},
      {"assert(select(2, xpcall(error, function() return 'handled' end)) == 'handled')", ""},
      {"xpcall(print)", "test:1: bad argument #2 to 'xpcall' (value expected)"},
  };
  for (const auto& c : kCases) EXPECT_EQ(kit.Run(c.code), c.error) << c.code;
}

// A script that never ends is stopped after its budget, even one that catches the error.
TEST(ScriptTimeLimit, AnEndlessScriptIsAScriptErrorNamingIt) {
  CScriptTestKit kit;
  const std::string expected =
      "ran past its time budget of " + std::to_string(Kestrom::kScriptTimeBudgetSeconds) + " seconds";
  for (const char* code : {
           "while true do end",
           "while true do pcall(function() while true do end end) end",
           // The handler runs inside the raise of the time limit's error, where no hook runs.
           "xpcall(function() while true do end end, function() while true do end end)",
           // Time in library functions counts as it is spent, between the script's instructions.
           "while true do local s = string.rep('x', 2^22) end",
       }) {
    const std::string error = kit.Run(code);
    EXPECT_EQ(error.rfind("test:1: ", 0), 0u) << code << ": " << error;
    EXPECT_NE(error.find(expected), std::string::npos) << code << ": " << error;
  }
  EXPECT_EQ(kit.Run("x = 0 for i = 1, 100000 do x = x + i end"), "") << "the next call has a budget of its own";
  // Repeating an empty string takes no time, however often it is asked for.
  EXPECT_EQ(kit.Run("for i = 1, 100 do assert(string.rep('', 2^31 - 1) == '' and ('ab'):rep(3) == 'ababab') end"), "");
}

// The time a picture is shown to the player is not the script's.
TEST(ScriptTimeLimit, TimeShowingPicturesIsNotTheScripts) {
  CScriptTestKit kit;
  const Kestrom::CScriptCallTime call(kit.L());
  {
    const Kestrom::CScriptShowTime show;
    std::this_thread::sleep_for(std::chrono::milliseconds(Kestrom::kScriptTimeBudgetSeconds * 1000 + 200));
    EXPECT_FALSE(show.IsOver());
  }
  EXPECT_FALSE(Kestrom::IsPastScriptTime());
}
