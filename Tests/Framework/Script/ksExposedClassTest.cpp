/*
 * Tests the bindings that give Lua scripts handles to native objects. The tests cover per-class
 * metatables and class tables, protection of metatables, how arguments are checked and converted,
 * the time budget, handles left after their object is deleted, tampered metatables, registry
 * entries and upvalues, and which objects the collector deletes. The fixture exposes a logo, a
 * reminder and a probe under "system"; CScriptTestKit runs code and returns its error text, empty
 * on success. CProbe takes every parameter kind so each conversion can be checked on the native
 * side.
 */
#include "Framework/Script/ksExposedClass.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <ctime>
#include <string>

#include "Framework/App/ksAppConfig.h"
#include "Framework/App/ksLogo.h"
#include "Framework/App/ksReminder.h"
#include "Framework/Script/ksExposedHandle.h"
#include "Support/ScriptTestKit.h"

using Kestrom::CExposedClass;
using Kestrom::CExposedHandle;
using Kestrom::CLogo;
using Kestrom::CReminder;
using TestSupport::CScriptTestKit;

namespace {

// Takes and gives every kind of value a script method can.
class CProbe : public CMemWatch {
 public:
  // Counts deletions so the collector test can tell which probes were deleted.
  ~CProbe() override { ++s_nDeleted; }

  // Stores every argument so the test can check each conversion. The colour is kept packed as
  // argb.
  void Take(int32_t number, float ratio, bool flag, const char* text, const RGBA& colour, const Vector2& point) {
    m_nNumber = number;
    m_fRatio = ratio;
    m_bFlag = flag;
    m_szText = text;
    m_nColour = colour.argb;
    m_Point = point;
  }
  void Show(const char* text, int32_t frames, int32_t rows, int32_t columns, float duration, bool flag) {
    m_szText = text;
    // Packs the three counts into one number: 4, 2, 2 give 422.
    m_nNumber = frames * 100 + rows * 10 + columns;
    m_fRatio = duration;
    m_bFlag = flag;
  }
  // Keeps the processor busy for the time, as a native method that works does.
  void Work(float seconds) {
    // Busy-waits on the processor clock, so the time is spent inside the native call.
    const std::clock_t end = std::clock() + static_cast<std::clock_t>(seconds * CLOCKS_PER_SEC);
    while (std::clock() < end) {
    }
  }
  bool IsFlag() const { return m_bFlag; }
  int32_t GetNumber() const { return m_nNumber; }
  float GetRatio() const { return m_fRatio; }

  // The function-local static builds the class description once, under the name "Test::CProbe",
  // with DeleteExposed<CProbe> as its deleter.
  static const CExposedClass& GetExposedClass() {
    static const CExposedClass exposed("Test::CProbe", Kestrom::DeleteExposed<CProbe>,
                                       {
                                           Kestrom::ExposedMethod("Take", &CProbe::Take),
                                           Kestrom::ExposedMethod("Show", &CProbe::Show),
                                           Kestrom::ExposedMethod("Work", &CProbe::Work),
                                           Kestrom::ExposedMethod("IsFlag", &CProbe::IsFlag),
                                           Kestrom::ExposedMethod("GetNumber", &CProbe::GetNumber),
                                           Kestrom::ExposedMethod("GetRatio", &CProbe::GetRatio),
                                       });
    return exposed;
  }
  // Each object has its own handle, which the bindings reach through this method.
  CExposedHandle& GetScriptHandle() { return m_ScriptHandle; }

  // Reset at the start of the collector test, since other tests also delete probes.
  static inline int s_nDeleted = 0;

  int32_t m_nNumber = 0;
  float m_fRatio = 0;
  bool m_bFlag = false;
  std::string m_szText;
  uint32_t m_nColour = 0;
  Vector2 m_Point;

 private:
  CExposedHandle m_ScriptHandle;
};

// A logo, a reminder and a probe as fields of "system".
class ScriptBindings : public testing::Test {
 protected:
  // The members are already initialised here, the kit first as it is declared first, so the
  // objects are exposed into a running interpreter.
  ScriptBindings() {
    Kestrom::SetExposedField("Logo", *m_pLogo);
    Kestrom::SetExposedField("Reminder", *m_pReminder);
    Kestrom::SetExposedField("Probe", *m_pProbe);
  }
  // Runs before the kit is destroyed. m_pLogo may already be null after a test deleted it, and
  // deleting null does nothing.
  ~ScriptBindings() override {
    delete m_pProbe;
    delete m_pReminder;
    delete m_pLogo;
  }

  // Gives the script the debug library as the interpreter has it, as native code could reach
  // everything the library reaches.
  void OpenRawDebugLibrary() {
    // Called with no arguments and no results, so the stack is left as it was.
    lua_pushcfunction(m_Kit.L(), luaopen_debug);
    lua_call(m_Kit.L(), 0, 0);
  }

  // The standard output that running the code printed.
  std::string Printed(const std::string& code, std::string* error = nullptr) {
    // The capture must be closed by GetCapturedStdout, which is why the error text is copied out
    // before returning.
    testing::internal::CaptureStdout();
    const std::string text = m_Kit.Run(code);
    if (error) *error = text;
    return testing::internal::GetCapturedStdout();
  }

  CScriptTestKit m_Kit;
  CLogo* m_pLogo = new CLogo();
  CReminder* m_pReminder = new CReminder();
  CProbe* m_pProbe = new CProbe();
};

}  // namespace

// Each class metatable is the registry entry "LuaExposed." plus the class name and holds that name
// as __type, the methods and a __gc. The global class table is empty and shares the metatable. The
// same handle compares equal to itself, and Show returns no values.
TEST_F(ScriptBindings, EachClassHasANamedMetatableAndAGlobalClassTable) {
  const struct {
    const char* expression;
    const char* value;
  } kCases[] = {
      {"debug.getmetatable(system.Logo) == debug.getregistry()['LuaExposed.Kestrom::CLogo']", "true"},
      {"debug.getmetatable(system.Logo).__type", "Kestrom::CLogo"},
      {"debug.getmetatable(system.Reminder).__type", "Kestrom::CReminder"},
      {"debug.getmetatable(_G['Kestrom::CLogo']) == debug.getmetatable(system.Logo)", "true"},
      {"next(_G['Kestrom::CLogo'])", "nil"},
      {"type(debug.getmetatable(system.Logo).SetBackgroundColor)", "function"},
      {"type(debug.getmetatable(system.Logo).__gc)", "function"},
      {"type(debug.getmetatable(system.Reminder).Show)", "function"},
      {"system.Logo == system.Logo", "true"},
      {"select('#', system.Reminder:Show(true))", "0"},
  };
  OpenRawDebugLibrary();
  for (const auto& c : kCases) EXPECT_EQ(m_Kit.Eval(c.expression), c.value) << c.expression;
}

// A script function put into a handle's metatable as its finalizer would run where the time
// limit can't stop it: scripts see only the class's name.
TEST_F(ScriptBindings, ScriptsCanNeitherReadNorReplaceAClasssMetatable) {
  // getmetatable returns the class name in place of the table, and setmetatable is refused.
  const struct {
    const char* code;
    const char* error;  // empty: it runs
  } kCases[] = {
      {"assert(getmetatable(system.Logo) == 'Kestrom::CLogo')", ""},
      {"assert(getmetatable(_G['Kestrom::CLogo']) == 'Kestrom::CLogo')", ""},
      {"setmetatable(_G['Kestrom::CLogo'], {})", "test:1: cannot change a protected metatable"},
  };
  for (const auto& c : kCases) EXPECT_EQ(m_Kit.Run(c.code), c.error) << c.code;
}

// The first block checks the defaults. The script then shows a numeric string accepted as a time
// ('2'), and a field missing from a table read as 0 (y of SetPos).
TEST_F(ScriptBindings, LogoSettingsStartAtTheirDefaultsAndFollowTheScript) {
  const Kestrom::SLogoSettings& settings = m_pLogo->GetSettings();
  EXPECT_EQ(settings.m_fMinTime, 0.0f);
  EXPECT_EQ(settings.m_fShowTime, 1.0f);
  EXPECT_EQ(settings.m_fFadeTime, 0.3f);
  EXPECT_FALSE(settings.m_bAllowCancel);
  EXPECT_EQ(settings.m_nBackgroundColor, 0x80808080u);
  EXPECT_EQ(settings.m_Size.x, 152.0f);
  EXPECT_EQ(settings.m_Size.y, 152.0f);
  EXPECT_EQ(settings.m_Pos.x, 2048.0f);
  EXPECT_EQ(settings.m_Pos.y, 2044.416f);

  ASSERT_EQ(m_Kit.Run("system.Logo:SetMinTime(0.5)\n"
                      "system.Logo:SetShowTime('2')\n"
                      "system.Logo:SetFadeTime(0.25)\n"
                      "system.Logo:SetAllowCancel(true)\n"
                      "system.Logo:SetSize{x = 300, y = 200}\n"
                      "system.Logo:SetPos{x = 1}\n"),
            "");
  EXPECT_EQ(settings.m_fMinTime, 0.5f);
  EXPECT_EQ(settings.m_fShowTime, 2.0f);
  EXPECT_EQ(settings.m_fFadeTime, 0.25f);
  EXPECT_TRUE(settings.m_bAllowCancel);
  EXPECT_EQ(settings.m_Size.x, 300.0f);
  EXPECT_EQ(settings.m_Size.y, 200.0f);
  EXPECT_EQ(settings.m_Pos.x, 1.0f);
  EXPECT_EQ(settings.m_Pos.y, 0.0f);
}

// Numbers that are no time, size or position, negative times and frame counts the sheet
// can't hold are script errors naming the script's line, and change nothing.
TEST_F(ScriptBindings, BadNumbersAreScriptErrorsAndChangeNothing) {
  // Only the start of each error is compared, so the NaN cases stop at "got ". The cases show that
  // errors name the calling line even inside a coroutine, and that a count stays a whole number
  // within 32 bits. Floats beyond float range, like 1e300 and 1e39, are refused, as are frames
  // that do not fit the rows times columns cells or exceed 65536, and texts over 1024 bytes.
  const struct {
    const char* code;
    const char* error;
  } kCases[] = {
      {"system.Logo:SetShowTime(0/0)", "test:1: bad argument #1 to 'SetShowTime' (float expected, got "},
      {"system.Logo:SetFadeTime(1/0)", "test:1: bad argument #1 to 'SetFadeTime' (float expected, got inf)"},
      {"system.Logo:SetMinTime(-1/0)", "test:1: bad argument #1 to 'SetMinTime' (float expected, got -inf)"},
      {"system.Logo:SetMinTime(1e300)", "test:1: bad argument #1 to 'SetMinTime' (float expected, got 1e+300)"},
      {"system.Logo:SetShowTime('nan')", "test:1: bad argument #1 to 'SetShowTime' (float expected, got string)"},
      {"system.Logo:SetShowTime(-2)", "test:1: SetShowTime: -2 seconds is not a time"},
      {"system.Logo:SetFadeTime(-0.5)", "test:1: SetFadeTime: -0.5 seconds is not a time"},
      {"system.Logo:SetMinTime(-1)", "test:1: SetMinTime: -1 seconds is not a time"},
      // Named where the method was called, also inside a coroutine.
      {"coroutine.wrap(function()\n  system.Logo:SetMinTime(-1)\nend)()",
       "test:2: SetMinTime: -1 seconds is not a time"},
      {"local co = coroutine.create(function()\n\n  system.Logo:SetFadeTime(-1)\nend)\ncoroutine.resume(co)",
       "test:3: SetFadeTime: -1 seconds is not a time"},
      {"system.Logo:ShowAnimated('Logos\\\\Splash', 2000000000, 1, 1, 1.0, true)",
       "test:1: ShowAnimated: 2000000000 frames in 1 x 1 cells"},
      {"system.Logo:ShowAnimated('Logos\\\\Splash', 5, 2, 2, 1.0, true)",
       "test:1: ShowAnimated: 5 frames in 2 x 2 cells"},
      {"system.Logo:ShowAnimated('Logos\\\\Splash', 0, 2, 2, 1.0, true)",
       "test:1: ShowAnimated: 0 frames in 2 x 2 cells"},
      {"system.Logo:ShowAnimated('Logos\\\\Splash', 1, 0, 5, 1.0, true)",
       "test:1: ShowAnimated: 1 frames in 0 x 5 cells"},
      {"system.Logo:ShowAnimated('Logos\\\\Splash', 4, 65536, 65536, -1, true)",
       "test:1: ShowAnimated: -1 seconds is not a time"},
      {"system.Logo:ShowAnimated('Logos\\\\Splash', 4, 2, 2, 0/0, true)",
       "test:1: bad argument #5 to 'ShowAnimated' (float expected, got "},
      {"system.Probe:Take(1, 0/0, true, 'x', {}, {})", "test:1: bad argument #2 to 'Take' (float expected, got "},
      // Whole numbers the interpreter can't give as a 32-bit integer.
      {"system.Probe:Take(0/0, 1, true, 'x', {}, {})", "test:1: bad argument #1 to 'Take' (int expected, got "},
      {"system.Probe:Take(1e300, 1, true, 'x', {}, {})",
       "test:1: bad argument #1 to 'Take' (int expected, got 1e+300)"},
      {"system.Probe:Take(-1/0, 1, true, 'x', {}, {})", "test:1: bad argument #1 to 'Take' (int expected, got -inf)"},
      {"system.Probe:Take(2^32 + 1, 1, true, 'x', {}, {})",
       "test:1: bad argument #1 to 'Take' (int expected, got 4294967297)"},
      {"system.Probe:Take(2^31, 1, true, 'x', {}, {})",
       "test:1: bad argument #1 to 'Take' (int expected, got 2147483648)"},
      {"system.Probe:Take('-1e10', 1, true, 'x', {}, {})",
       "test:1: bad argument #1 to 'Take' (int expected, got string)"},
      {"system.Probe:Show('x', 1, 1, 1/0, 1, true)", "test:1: bad argument #4 to 'Show' (int expected, got inf)"},
      // Numbers in tables are read as the parameters of their kind.
      {"system.Logo:SetBackgroundColor{r = 0/0}",
       "test:1: bad argument #1 to 'SetBackgroundColor' (const RGBA expected, got r = "},
      {"system.Logo:SetBackgroundColor{r = 1, a = '1e300'}",
       "test:1: bad argument #1 to 'SetBackgroundColor' (const RGBA expected, got a = 1e300)"},
      {"system.Logo:SetPos{x = 1, y = -1/0}",
       "test:1: bad argument #1 to 'SetPos' (const Vector2 expected, got y = -inf)"},
      {"system.Logo:SetSize{x = 1e39}", "test:1: bad argument #1 to 'SetSize' (const Vector2 expected, got x = 1e+39)"},
      {"system.Logo:ShowAnimated('Logos\\\\Splash', 2000000000, 65536, 65536, 1.0, true)",
       "test:1: ShowAnimated: 2000000000 frames, more than a logo's 65536"},
      // A text is copied into native memory: a long one is refused before it is.
      {"system.Probe:Take(1, 1, true, string.rep('x', 1025), {}, {})",
       "test:1: bad argument #4 to 'Take' (const char* expected, got a text of 1025 bytes, more than 1024)"},
  };
  // A snapshot to show that none of the failing calls changed a setting.
  const Kestrom::SLogoSettings before = m_pLogo->GetSettings();
  for (const auto& c : kCases) {
    // rfind from position 0 is a starts-with test. The last logged error is printed when it fails.
    EXPECT_EQ(m_Kit.Run(c.code).rfind(c.error, 0), 0u) << c.code << ": " << CScriptTestKit::Errors().back();
  }
  const Kestrom::SLogoSettings& after = m_pLogo->GetSettings();
  EXPECT_EQ(after.m_fShowTime, before.m_fShowTime);
  EXPECT_EQ(after.m_fFadeTime, before.m_fFadeTime);
  EXPECT_EQ(after.m_fMinTime, before.m_fMinTime);
  EXPECT_EQ(m_pProbe->m_nNumber, 0);
  const struct {
    const char* number;
    int32_t value;
  } kWholeNumbers[] = {{"2^31 - 1", INT32_MAX}, {"-2^31", INT32_MIN}, {"2.9", 2}, {"-2.9", -2}};
  for (const auto& c : kWholeNumbers) {
    ASSERT_EQ(m_Kit.Run(std::string("system.Probe:Take(") + c.number + ", 1, true, 'x', {}, {})"), "") << c.number;
    EXPECT_EQ(m_pProbe->m_nNumber, c.value) << c.number;
  }
  // Zero is a time.
  EXPECT_EQ(m_Kit.Run("system.Logo:SetShowTime(0) system.Logo:SetFadeTime(0) system.Logo:SetMinTime(0)"), "");
  // after is a reference, so this reads the settings as the zero calls left them.
  EXPECT_EQ(after.m_fShowTime, 0.0f);
}

// A script that spends its time in native methods runs past its budget like any other.
TEST_F(ScriptBindings, TimeInNativeMethodsCountsTowardTheBudget) {
  // The loop never ends by itself: only the budget stops it, so time spent in Work must count
  // toward it.
  const std::string error = m_Kit.Run("while true do system.Probe:Work(0.05) end");
  EXPECT_EQ(error.rfind("test:1: ran past its time budget", 0), 0u) << error;
}

// Fields are read raw, so __index is not consulted. A missing field or a non-numeric string is 0,
// and a number keeps only its low byte: 256 gives 0 and -1 gives 255. r, g, b and a go to bits 16,
// 8, 0 and 24, so {1, 2, 3, 128} packs to 0x80010203.
TEST_F(ScriptBindings, ColoursAreReadRawAndPackedByteByByte) {
  const struct {
    const char* table;
    uint32_t colour;
  } kCases[] = {
      {"{r = 255, g = 0, b = 0}", 0x00FF0000u},
      {"{r = 256}", 0x00000000u},
      {"{r = 1, g = 2, b = 3, a = 128}", 0x80010203u},
      {"{r = -1, g = 'x', b = '7'}", 0x00FF0007u},
      {"setmetatable({}, {__index = {r = 255}})", 0x00000000u},
  };
  for (const auto& c : kCases) {
    ASSERT_EQ(m_Kit.Run(std::string("system.Logo:SetBackgroundColor(") + c.table + ")"), "") << c.table;
    EXPECT_EQ(m_pLogo->GetSettings().m_nBackgroundColor, c.colour) << c.table;
  }
}

// Numeric strings become numbers and numbers become strings ('12' to 12, 34 to "34"), while a bool
// must be a real boolean. {g = 1} packs to 0x100. A dot call with no self fails the handle cast.
TEST_F(ScriptBindings, ParametersAreCheckedAndConverted) {
  ASSERT_EQ(m_Kit.Run("system.Probe:Take('12', 2.5, true, 34, {g = 1}, {x = 3, y = '4'})"), "");
  EXPECT_EQ(m_pProbe->m_nNumber, 12);
  EXPECT_EQ(m_pProbe->m_fRatio, 2.5f);
  EXPECT_TRUE(m_pProbe->m_bFlag);
  EXPECT_EQ(m_pProbe->m_szText, "34");
  EXPECT_EQ(m_pProbe->m_nColour, 0x00000100u);
  EXPECT_EQ(m_pProbe->m_Point.x, 3.0f);
  EXPECT_EQ(m_pProbe->m_Point.y, 4.0f);
  EXPECT_EQ(m_Kit.Eval("system.Probe:IsFlag()"), "true");
  EXPECT_EQ(m_Kit.Eval("system.Probe:GetNumber() + 1"), "13");
  EXPECT_EQ(m_Kit.Eval("system.Probe:GetRatio()"), "2.5");

  ASSERT_EQ(m_Kit.Run("system.Probe:Show('Splash', 4, 2, 2, 1.5, false)"), "");
  EXPECT_EQ(m_pProbe->m_szText, "Splash");
  EXPECT_EQ(m_pProbe->m_nNumber, 422);
  EXPECT_EQ(m_pProbe->m_fRatio, 1.5f);
  EXPECT_FALSE(m_pProbe->m_bFlag);

  const struct {
    const char* call;
    const char* error;
  } kRefused[] = {
      {"system.Probe:Take('x', 1, true, 's', {}, {})", "bad argument #1 to 'Take' (int expected, got string)"},
      {"system.Probe:Take(1, {}, true, 's', {}, {})", "bad argument #2 to 'Take' (float expected, got table)"},
      {"system.Probe:Take(1, 1, nil, 's', {}, {})", "bad argument #3 to 'Take' (bool expected, got nil)"},
      {"system.Probe:Take(1, 1, 0, 's', {}, {})", "bad argument #3 to 'Take' (bool expected, got number)"},
      {"system.Probe:Take(1, 1, true, {}, {}, {})", "bad argument #4 to 'Take' (const char* expected, got table)"},
      {"system.Probe:Take(1, 1, true, 's', 5, {})", "bad argument #5 to 'Take' (const RGBA expected, got number)"},
      {"system.Probe:Take(1, 1, true, 's', {}, 'xy')",
       "bad argument #6 to 'Take' (const Vector2 expected, got string)"},
      {"system.Logo:SetSize()", "bad argument #1 to 'SetSize' (const Vector2 expected, got no value)"},
      {"system.Probe:Take(1, 2.5)", "bad argument #3 to 'Take' (bool expected, got no value)"},
      {"system.Probe:Take('x')", "bad argument #1 to 'Take' (int expected, got string)"},
      {"system.Probe.GetNumber()", "Failed to cast table"},
      {"system.Probe.Take()", "Failed to cast table"},
  };
  for (const auto& c : kRefused) {
    const std::string error = m_Kit.Run(c.call);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.call << "\n" << error;
  }
  // None of the refused calls reached the probe, so 422 from Show is still there.
  EXPECT_EQ(m_pProbe->m_nNumber, 422);
}

// self is the value just below the declared parameters, counted from the top of the stack, so a
// leading extra value is ignored. In SetMinTime(5, 6), 5 takes the self slot and the cast fails.
TEST_F(ScriptBindings, SelfLiesJustBelowTheDeclaredParameters) {
  // Extra values before self shift nothing: the parameters are counted from the top.
  ASSERT_EQ(m_Kit.Run("local f = system.Logo.SetMinTime\nf('extra', system.Logo, 4)"), "");
  EXPECT_EQ(m_pLogo->GetSettings().m_fMinTime, 4.0f);
  EXPECT_NE(m_Kit.Run("system.Logo:SetMinTime(5, 6)").find("Failed to cast table"), std::string::npos);
  EXPECT_EQ(m_pLogo->GetSettings().m_fMinTime, 4.0f);
}

// A value that is no handle fails the cast. A handle of another class, the reminder or the config,
// makes the call do nothing, and a getter called that way returns nil.
TEST_F(ScriptBindings, WhatIsNoHandleFailsToCastAndAHandleOfAnotherClassDoesNothing) {
  for (const char* self : {"'Logo'", "io.stdout", "_G['.me']", "{}", "nil"}) {
    const std::string error = m_Kit.Run(std::string("system.Logo.SetMinTime(") + self + ", 9)");
    EXPECT_NE(error.find("Failed to cast table"), std::string::npos) << self << "\n" << error;
  }
  Kestrom::CAppConfig config;
  Kestrom::SetExposedField("AppConfig", config);
  EXPECT_EQ(m_Kit.Run("system.Logo.SetMinTime(system.Reminder, 9)\n"
                      "system.Logo.SetMinTime(system.AppConfig, 1)\n"
                      "result = system.Probe.GetNumber(system.Logo)"),
            "");
  EXPECT_EQ(m_Kit.Eval("result"), "nil");
  EXPECT_EQ(m_pLogo->GetSettings().m_fMinTime, 0.0f);
}

// An unknown key prints "Bad stack type, 7:" and the key, and gives nil, so calling it fails.
// Field assignments print "Bad stack type" without an error and store nothing: Extra reads nil and
// SetMinTime is still the method.
TEST_F(ScriptBindings, MissingMethodsAndFieldAssignmentsArePrintedAndNothingIsStored) {
  std::string error;
  EXPECT_EQ(Printed("system.Logo:Nope()", &error), "Bad stack type, 7: Nope\n");
  EXPECT_NE(error.find("attempt to call method 'Nope' (a nil value)"), std::string::npos) << error;
  EXPECT_EQ(Printed("local x = system.Logo[{}]"), "Bad stack type, 7: table\n");
  EXPECT_EQ(Printed("system.Logo.SetMinTime = 1\nsystem.Logo.Extra = 2", &error), "Bad stack type\nBad stack type\n");
  EXPECT_EQ(error, "");
  EXPECT_EQ(Printed("result = system.Logo.Extra", &error), "Bad stack type, 7: Extra\n");
  EXPECT_EQ(m_Kit.Eval("result"), "nil");
  EXPECT_EQ(m_Kit.Eval("type(system.Logo.SetMinTime)"), "function");
}

// Once the logo is deleted, its kept handle has no metatable, so method syntax fails and a method
// fetched earlier fails the cast. With the metatable put back, calls still do nothing, and a new
// logo gets a new handle that works.
TEST_F(ScriptBindings, AHandleKeptAfterItsObjectIsGoneRaisesOrDoesNothing) {
  OpenRawDebugLibrary();
  ASSERT_EQ(m_Kit.Run("kept = system.Logo\n"
                      "metatable = debug.getmetatable(kept)\n"
                      "method = kept.SetMinTime"),
            "");
  delete m_pLogo;
  m_pLogo = nullptr;
  const std::string error = m_Kit.Run("kept:SetMinTime(1)");
  EXPECT_NE(error.find("attempt to index global 'kept' (a userdata value)"), std::string::npos) << error;
  EXPECT_NE(m_Kit.Run("method(kept, 1)").find("Failed to cast table"), std::string::npos);
  // Given its metatable again, the stale handle reaches nothing.
  EXPECT_EQ(m_Kit.Run("debug.setmetatable(kept, metatable)\nkept:SetMinTime(1)\nkept:SetPos{x = 5}"), "");

  // A new logo gets a handle of its own; the stale one stays dead.
  m_pLogo = new CLogo();
  Kestrom::SetExposedField("Logo", *m_pLogo);
  EXPECT_EQ(m_Kit.Run("kept:SetMinTime(1)\nsystem.Logo:SetMinTime(2)"), "");
  EXPECT_EQ(m_pLogo->GetSettings().m_fMinTime, 2.0f);
}

// What native code could forge, as scripts can't.
TEST_F(ScriptBindings, ForgedMetatablesUpvaluesAndRegistryEntriesCallNothingWrong) {
  // Every case below must end with no logo setting changed, which the checks after the loop
  // confirm.
  OpenRawDebugLibrary();
  const struct {
    const char* code;
    const char* error;  // empty: runs without error
  } kForgeries[] = {
      // The type name in the metatable is the script's; the cast does not believe it.
      {"debug.getmetatable(system.Reminder).__type = 'Kestrom::CLogo'\n"
       "debug.getmetatable(system.Logo).SetMinTime(system.Reminder, 7)",
       ""},
      // Another class's metatable on a handle: its methods find the handle of the wrong class.
      {"debug.setmetatable(system.Reminder, debug.getmetatable(system.Logo))\nsystem.Reminder:SetMinTime(7)", ""},
      // Metatables on values that are no handles.
      {"debug.setmetatable(io.stdout, debug.getmetatable(system.Logo))\nio.stdout:SetMinTime(7)",
       "Failed to cast table"},
      {"debug.setmetatable(_G['.me'], debug.getmetatable(system.Logo))\n_G['.me']:SetMinTime(7)",
       "Failed to cast table"},
      // Lua's debug library cannot touch the upvalues of native closures.
      {"assert(debug.setupvalue(system.Logo.SetMinTime, 1, 1e9) == nil)\n"
       "assert(debug.getupvalue(system.Logo.SetMinTime, 1) == nil)",
       ""},
      // A registry entry that is no table where the class metatable was.
      {"debug.getregistry()['LuaExposed.Kestrom::CReminder'] = 5", ""},
  };
  for (const auto& c : kForgeries) {
    const std::string error = m_Kit.Run(c.code);
    // An empty expected error means the code must run without one.
    if (*c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.code << "\n" << error;
    } else {
      EXPECT_EQ(error, "") << c.code;
    }
  }
  const Kestrom::SLogoSettings& settings = m_pLogo->GetSettings();
  EXPECT_EQ(settings.m_fMinTime, 0.0f);
  EXPECT_EQ(settings.m_fShowTime, 1.0f);
  EXPECT_EQ(settings.m_fFadeTime, 0.3f);
  EXPECT_EQ(settings.m_Pos.x, 2048.0f);
  EXPECT_EQ(settings.m_Size.x, 152.0f);

  // A new reminder is made a fresh metatable in place of the forged entry.
  CReminder reminder;
  // The registry entry was replaced by 5 above, so exposing a new reminder builds its metatable
  // again.
  Kestrom::SetExposedField("Other", reminder);
  EXPECT_EQ(m_Kit.Eval("debug.getmetatable(system.Other).__type"), "Kestrom::CReminder");
}

// Replacing upvalue 1 of a method closure with a fractional, negative, out-of-range or string
// index raises "Bad method reference". Putting in the index of the probe's GetNumber makes the
// logo call do nothing and return nil.
TEST_F(ScriptBindings, AMethodIndexThatIsNoMethodRaisesAndAnotherClasssMethodDoesNothing) {
  lua_State* L = m_Kit.L();
  // Native code could still change a closure's index: the thunk checks it.
  const auto forge = [&](const char* method, auto pushIndex) {
    lua_getglobal(L, "system");
    lua_getfield(L, -1, "Logo");
    lua_getfield(L, -1, method);
    pushIndex();
    // Upvalue 1 must exist for the replacement to take, and lua_setupvalue returns null when it
    // does not.
    ASSERT_NE(lua_setupvalue(L, -2, 1), nullptr);
    lua_setglobal(L, "forged");
    // Pops the Logo handle and the system table, which are still under the closure that went to
    // "forged".
    lua_pop(L, 2);
  };
  for (double index : {1e9, -1.0, 0.5, 4294967296.0}) {
    forge("SetMinTime", [&] { lua_pushnumber(L, index); });
    EXPECT_NE(m_Kit.Run("forged(system.Logo, 7)").find("Bad method reference"), std::string::npos) << index;
  }
  forge("SetMinTime", [&] { lua_pushstring(L, "0"); });
  EXPECT_NE(m_Kit.Run("forged(system.Logo, 7)").find("Bad method reference"), std::string::npos);
  forge("SetSize", [&] {
    lua_getglobal(L, "system");
    lua_getfield(L, -1, "Probe");
    lua_getfield(L, -1, "GetNumber");
    lua_getupvalue(L, -1, 1);
    // The stack holds method, system, Probe, GetNumber and the upvalue. Replacing index -4, the
    // second system, with the upvalue and popping two leaves method and the upvalue, which
    // setupvalue then uses.
    lua_replace(L, -4);
    lua_pop(L, 2);
  });
  EXPECT_EQ(m_Kit.Run("result = forged(system.Logo)"), "");
  EXPECT_EQ(m_Kit.Eval("result"), "nil");
  EXPECT_EQ(m_pLogo->GetSettings().m_fMinTime, 0.0f);
  EXPECT_EQ(m_pLogo->GetSettings().m_Size.x, 152.0f);
}

// The registry entry that held the logo's handle is pointed at the probe's. After the logo is
// deleted, the kept handle still runs without error and reaches neither object.
TEST_F(ScriptBindings, ARegistryEntrySwappedForAnotherHandleLeavesTheKeptHandleDead) {
  OpenRawDebugLibrary();
  ASSERT_EQ(m_Kit.Run("kept = system.Logo\n"
                      "local registry = debug.getregistry()\n"
                      "for key, value in pairs(registry) do\n"
                      "  if value == kept then registry[key] = system.Probe end\n"
                      "end"),
            "");
  delete m_pLogo;
  m_pLogo = nullptr;
  EXPECT_EQ(m_Kit.Run("kept:SetMinTime(1)"), "");
}

// Only a handle marked as owning its object has it deleted when the state closes. Calling __gc by
// hand on a handle that owns nothing deletes nothing.
TEST(ScriptBindingsCollector, DeletesOnlyObjectsTheirHandleOwns) {
  CProbe::s_nDeleted = 0;
  Kestrom::CScriptManager* manager = new Kestrom::CScriptManager();
  CProbe* owned = new CProbe();
  CProbe kept;
  Kestrom::PushExposedObject(*owned);
  Kestrom::PushExposedObject(kept);
  lua_State* L = manager->GetLuaState().GetState();
  // owned was pushed first, so it sits at -2 under kept.
  Kestrom::GetHandleBlock(L, -2)->m_bOwned = true;
  // Called by a script, the collector of a handle that owns nothing does nothing.
  lua_getfield(L, -1, "__gc");
  lua_pushvalue(L, -2);
  lua_call(L, 1, 0);
  // Pops the two handles; lua_call already took the collector and its argument.
  lua_pop(L, 2);
  EXPECT_EQ(CProbe::s_nDeleted, 0);
  delete manager;
  // Deleting the manager deletes the owned probe only; kept is destroyed at the end of the test as
  // a local.
  EXPECT_EQ(CProbe::s_nDeleted, 1);
}

// The class table becomes a global raw: a __newindex a script gave the globals runs no code.
TEST(ScriptBindingsClassTable, IsStoredRawAmongTheGlobals) {
  CScriptTestKit kit;
  // Any ordinary store into the globals would now raise.
  ASSERT_EQ(kit.Run("setmetatable(_G, {__newindex = function() error('the metamethod ran') end})"), "");
  CProbe probe;
  Kestrom::SetExposedField("Probe", probe);
  // No error was logged, so the metamethod did not run when the class table was added.
  EXPECT_TRUE(CScriptTestKit::Errors().empty());
  EXPECT_EQ(kit.Run("assert(getmetatable(rawget(_G, 'Test::CProbe')) == 'Test::CProbe')"), "");
}
