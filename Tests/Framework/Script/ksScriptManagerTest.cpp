/*
 * Tests, run once with the scripts as loose files and once packed, how the script manager serves
 * Lua scripts as Script resources. It covers require, loading and running them, reloading them in
 * place for their CLuaClass listeners, and making class instances through a script's new. Before
 * each test the fixture mounts a fixed set of script texts and enters each as a resource. The kit
 * supplies the manager, its Lua state and a record of script errors. Tests fetch scripts through
 * the manager and run them as the start state does, then read back the globals the scripts set
 * with Eval.
 */
#include "Framework/Script/ksScriptManager.h"

#include <gtest/gtest.h>

#include <string>

#include "Framework/Resources/ResourceTypes/ksResourceScript.h"
#include "Framework/Script/ksLuaClass.h"
#include "Framework/Script/ksScript.h"
#include "Support/ScriptFolder.h"
#include "Support/ScriptTestKit.h"

using Kestrom::CLuaClass;
using Kestrom::CResourceScript;
using Kestrom::CScript;
using TestSupport::CScriptFolder;
using TestSupport::CScriptTestKit;

namespace {

// Each text sets globals the tests read back: Counter counts its runs, Startup's new counts
// instances in made and its mergef keeps its three arguments in merged. Each of the others breaks
// one rule of a class: no table, no new, a new that raises or gives no table, or a new that is a
// callable table.
const CScriptFolder::Scripts kScripts = {
    {"Counter", "runs = (runs or 0) + 1\n"},
    {"Twice", "first = require('Counter')\nsecond = require('Counter')\n"},
    {"Startup",
     "Startup = {}\n"
     "function Startup.new(class) made = (made or 0) + 1; return setmetatable({class = class}, {__index = class}) end\n"
     "function Startup.mergef(instance, class, flag) merged = {instance, class, flag} end\n"},
    {"NoMerge", "Plain = {}\nfunction Plain.new(class) return {} end\n"},
    {"NoNew", "Bare = {}\n"},
    {"NoClass", "x = 1\n"},
    {"NumberClass", "Startup = 5\n"},
    {"RaisingNew", "Fails = {}\nfunction Fails.new() error('cannot make', 0) end\n"},
    {"NumberNew", "Odd = {}\nfunction Odd.new() return 5 end\n"},
    {"NilNew", "Empty = {}\nfunction Empty.new() end\n"},
    {"TextNew", "Said = {new = 'a new one'}\n"},
    {"CallableNew", "Made = {new = setmetatable({}, {__call = function(self, class) return {} end})}\n"},
};

// Scripts loose and packed, entered as Script resources; a manager with a recording callback.
class ScriptManager : public testing::TestWithParam<bool> {
 protected:
  ScriptManager() {
    // GetParam picks packed (true) or loose (false), so every test below runs under both layouts.
    m_Folder.Mount(kScripts, GetParam());
    // Every name is entered, so the static_cast in Resource holds for every key of kScripts.
    for (const auto& [name, text] : kScripts) m_Folder.Enter(name);
  }

  CResourceScript* Resource(const char* name) {
    return static_cast<CResourceScript*>(m_Folder.Resources().GetResource("Script", name));
  }
  // Runs a script by name, as the start state does.
  CScript* RunScript(const char* name) {
    // GetScript gives nullptr for a name with no resource, and it is used here without a check, so
    // only names from kScripts may be passed.
    CScript* script = m_Kit.Manager().GetScript(name);
    script->Run(false);
    return script;
  }
  const std::vector<std::string>& Errors() { return CScriptTestKit::Errors(); }

  CScriptFolder m_Folder;
  CScriptTestKit m_Kit;
};

}  // namespace

// Names the two instances Packed and Loose after the bool parameter.
INSTANTIATE_TEST_SUITE_P(LooseAndPacked, ScriptManager, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Packed" : "Loose"; });

TEST_P(ScriptManager, RequireFindsScriptsOnlyAsScriptResources) {
  // A single loader is left, so require can reach only what that one function finds.
  EXPECT_EQ(m_Kit.Eval("#package.loaders"), "1");
  EXPECT_EQ(m_Kit.Eval("type(package.loaders[1])"), "function");
  EXPECT_EQ(m_Kit.Eval("type(system)"), "table");
}

// Twice requires Counter twice; runs stays 1 and both calls give the name. After
// package.loaded.Counter is cleared, a third require still gives the name without running the text
// a second time.
TEST_P(ScriptManager, RequireRunsAScriptOnceEvenAfterItsModuleWasForgotten) {
  EXPECT_FALSE(Resource("Counter")->IsLoaded());
  EXPECT_EQ(m_Kit.Run("require('Twice')"), "");
  EXPECT_EQ(m_Kit.Eval("runs"), "1");
  EXPECT_EQ(m_Kit.Eval("first"), "Counter");
  EXPECT_EQ(m_Kit.Eval("second"), "Counter");
  EXPECT_TRUE(Resource("Counter")->IsLoaded());
  EXPECT_EQ(m_Kit.Run("package.loaded.Counter = nil; again = require('Counter')"), "");
  EXPECT_EQ(m_Kit.Eval("runs"), "1");
  EXPECT_EQ(m_Kit.Eval("again"), "Counter");
}

// The message starts with the "module ... not found:" part that require writes and ends with the
// resource callback's own text.
TEST_P(ScriptManager, RequireOfANameWithoutScriptReachesTheCallback) {
  const std::string error = m_Kit.Run("require('Nowhere')");
  EXPECT_NE(error.find("module 'Nowhere' not found:"), std::string::npos) << error;
  const std::string ending = "Failed to load resource.";
  EXPECT_EQ(error.substr(error.size() - ending.size()), ending);
}

TEST_P(ScriptManager, GetScriptLoadsTheResourceAndSetsTheManagersState) {
  EXPECT_EQ(m_Kit.Manager().GetScript("Nowhere"), nullptr);
  EXPECT_EQ(m_Kit.Manager().GetScript(nullptr), nullptr);
  // The lookup ignores case: "counter" finds Counter's resource, and the chunk name uses a
  // backslash, as in "Scripts\\Counter.lua".
  CScript* script = m_Kit.Manager().GetScript("counter");
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script, Resource("Counter")->GetScript());
  EXPECT_EQ(script->GetState(), &m_Kit.Manager().GetLuaState());
  EXPECT_EQ(script->GetChunkName(), "Scripts\\Counter.lua");
  EXPECT_EQ(std::string(script->GetText()), "runs = (runs or 0) + 1\n");
  EXPECT_EQ(m_Kit.Manager().GetScript("Counter"), script);
}

TEST_P(ScriptManager, RunRunsOnceUnlessForced) {
  CScript* script = RunScript("Counter");
  EXPECT_TRUE(script->HasRun());
  script->Run(false);
  EXPECT_EQ(m_Kit.Eval("runs"), "1");
  // A forced run runs the text again, so runs goes from 1 to 2.
  script->Run(true);
  EXPECT_EQ(m_Kit.Eval("runs"), "2");
}

// A reload keeps the same CScript object but replaces its text and clears HasRun. The listener
// keeps its pointer, and the class's mergef is called with the old instance, the Startup table
// kept from the first run, and true.
TEST_P(ScriptManager, AReloadReadsTheTextIntoTheSameScriptAndTellsItsListeners) {
  CScript* script = RunScript("Startup");
  CLuaClass startup(script);
  m_Folder.Rewrite("Startup", "Startup.version = 2\n", GetParam());
  Resource("Startup")->Load();
  EXPECT_EQ(Resource("Startup")->GetScript(), script);
  EXPECT_FALSE(script->HasRun());
  EXPECT_EQ(std::string(script->GetText()), "Startup.version = 2\n");
  EXPECT_EQ(startup.GetScript(), script);
  // The class's mergef got the instance, the class and true.
  EXPECT_EQ(m_Kit.Eval("merged[1].class == Startup and merged[2] == Startup and merged[3]"), "true");
  EXPECT_TRUE(Errors().empty());
}

TEST_P(ScriptManager, UnloadDetachesTheListenersOfTheScript) {
  CLuaClass* startup = new CLuaClass(RunScript("Startup"));
  CLuaClass* other = new CLuaClass(m_Kit.Manager().GetScript("Startup"));
  EXPECT_EQ(startup->GetScript()->GetListenerCount(), 2u);
  delete other;
  EXPECT_EQ(startup->GetScript()->GetListenerCount(), 1u);
  // Unloading clears the script pointer of the listener that remains; deleting it afterwards must
  // still work with no script attached.
  Resource("Startup")->Unload();
  EXPECT_EQ(startup->GetScript(), nullptr);
  delete startup;
}

TEST_P(ScriptManager, AScriptClassKeepsTheInstanceThatNewMade) {
  CLuaClass startup(RunScript("Startup"));
  EXPECT_EQ(startup.GetClassName(), "Startup");
  EXPECT_EQ(m_Kit.Eval("made"), "1");
  startup.GetInstance().Push();
  lua_setglobal(m_Kit.L(), "instance");
  EXPECT_EQ(m_Kit.Eval("instance.class == Startup"), "true");
  // The instance outlives a full collection once the script's global is gone, so the CLuaClass
  // keeps a reference of its own.
  m_Kit.Run("instance = nil; collectgarbage()");
  startup.GetInstance().Push();
  EXPECT_TRUE(lua_istable(m_Kit.L(), -1));
  lua_pop(m_Kit.L(), 1);
}

TEST_P(ScriptManager, AReloadOfAClassWithoutMergefPassesQuietly) {
  CScript* script = RunScript("NoMerge");
  // The class name is given here because the script's table is Plain, not NoMerge.
  CLuaClass plain(script, "Plain");
  EXPECT_FALSE(plain.GetInstance().IsEmpty());
  Resource("NoMerge")->Load();
  EXPECT_TRUE(Errors().empty());
}

TEST_P(ScriptManager, AMissingClassOrNewOrANewGivingNoTableIsAScriptErrorNamingTheScript) {
  const struct {
    const char* script;
    const char* className;
    const char* error;
  } kCases[] = {
      {"NoClass", "Startup",
       "Scripts\\NoClass.lua: no class table \"Startup\": the script defines none (6 bytes of text)"},
      {"NumberClass", "Startup", "Scripts\\NumberClass.lua: no class table \"Startup\": the script made it a number"},
      {"NoNew", "Bare", "Scripts\\NoNew.lua: class \"Bare\" has no new"},
      {"RaisingNew", "Fails", "cannot make"},
      {"NumberNew", "Odd", "Scripts\\NumberNew.lua: class \"Odd\": new gave number, not a table"},
      {"NilNew", "Empty", "Scripts\\NilNew.lua: class \"Empty\": new gave nil, not a table"},
      {"TextNew", "Said", "Scripts\\TextNew.lua: class \"Said\": new is a string value, not a function"},
  };
  // Errors build up across the cases, so only the last entry is compared. RaisingNew's text is the
  // bare message, because error with level 0 adds no position. NoClass counts 6 bytes for "x =
  // 1\n".
  for (const auto& c : kCases) {
    CLuaClass broken(RunScript(c.script), c.className);
    EXPECT_TRUE(broken.GetInstance().IsEmpty()) << c.script;
    ASSERT_FALSE(Errors().empty()) << c.script;
    EXPECT_EQ(Errors().back(), c.error);
  }
}

// A table that can be called makes the instance as a function would.
TEST_P(ScriptManager, ANewThatCanBeCalledMakesTheInstance) {
  CLuaClass made(RunScript("CallableNew"), "Made");
  EXPECT_FALSE(made.GetInstance().IsEmpty());
  EXPECT_TRUE(Errors().empty());
}

TEST(ScriptManagerDeathTest, AScriptResourceWithoutItsFileIsFatal) {
  CScriptFolder folder;
  folder.Mount({}, false);
  CResourceScript* gone = folder.Enter("Gone");
  // A resource entered with no file behind it ends the process with code 1, and the message names
  // the loading source file, a line and the script's path.
  EXPECT_EXIT(gone->Load(), testing::ExitedWithCode(1),
              "ksResourceScript\\.cpp\\([0-9]+\\): Error while loading script: Scripts\\\\Gone\\.lua");
}
