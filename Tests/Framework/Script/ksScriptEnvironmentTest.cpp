#include <gtest/gtest.h>
#include <lua.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Support/ScriptTestKit.h"
#include "Support/TempFolder.h"

using TestSupport::CScriptTestKit;

namespace {

// Functions made by functions scripts are given, kept in the table "returned" under their
// own names. The file is one a script may read.
std::string ReturnedFunctions(const std::string& file) {
  return "returned = {\n"
         "  ['ipairs iterator'] = ipairs({}),\n"
         "  ['pairs iterator'] = pairs({}),\n"
         "  ['string.gmatch iterator'] = string.gmatch('', ''),\n"
         "  ['coroutine.wrap function'] = coroutine.wrap(function() end),\n"
         "  ['io.lines iterator'] = io.lines('" +
         file +
         "'),\n"
         "  ['file:lines iterator'] = io.open('" +
         file +
         "'):lines(),\n"
         "}\n";
}

// Every native function of the interpreter's own libraries, by the names it has there, in a
// state that opened them all as they come.
std::map<lua_CFunction, std::set<std::string>> LibraryFunctions(const std::string& file) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  EXPECT_EQ(luaL_dostring(L, ReturnedFunctions(file).c_str()), 0);
  std::map<lua_CFunction, std::set<std::string>> functions;
  const auto collect = [&](int table, const std::string& prefix) {
    lua_pushnil(L);
    while (lua_next(L, table)) {
      if (lua_iscfunction(L, -1) && lua_type(L, -2) == LUA_TSTRING) {
        functions[lua_tocfunction(L, -1)].insert(prefix + lua_tostring(L, -2));
      }
      lua_pop(L, 1);
    }
  };
  collect(LUA_GLOBALSINDEX, "");
  const struct {
    const char* global;
    const char* prefix;
  } kTables[] = {{"coroutine", "coroutine."}, {"string", "string."},   {"table", "table."},
                 {"math", "math."},           {"io", "io."},           {"os", "os."},
                 {"debug", "debug."},         {"package", "package."}, {"returned", ""}};
  for (const auto& table : kTables) {
    lua_getglobal(L, table.global);
    collect(lua_gettop(L), table.prefix);
    lua_pop(L, 1);
  }
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "loaders");
  collect(lua_gettop(L), "package.loaders ");
  luaL_getmetatable(L, LUA_FILEHANDLE);
  collect(lua_gettop(L), "file:");
  lua_close(L);
  return functions;
}

// The native functions a script can reach from its globals: through tables (keys and values),
// what indexing a value with a metatable gives (a protected metatable's __index, and for a
// native __index the functions of the metatable that it hands out), the environments of
// script functions, and the functions in "returned".
class CReachableFunctions {
 public:
  explicit CReachableFunctions(lua_State* L) : m_pState(L) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    Visit(-1);
    lua_pushliteral(L, "");
    lua_getmetatable(L, -1);
    Visit(-1);
    lua_pop(L, 3);
  }

  const std::vector<lua_CFunction>& Get() const { return m_aFunctions; }

 private:
  void Visit(int index) {
    lua_State* L = m_pState;
    const void* identity = lua_topointer(L, index);
    if (!identity || !m_aSeen.insert(identity).second) return;
    lua_pushvalue(L, index);
    switch (lua_type(L, -1)) {
      case LUA_TTABLE:
        VisitFields();
        VisitMetatable();
        break;
      case LUA_TUSERDATA:
        VisitMetatable();
        break;
      case LUA_TFUNCTION:
        if (lua_iscfunction(L, -1)) {
          m_aFunctions.push_back(lua_tocfunction(L, -1));
        } else {
          lua_getfenv(L, -1);
          Visit(-1);
          lua_pop(L, 1);
        }
        break;
      default:
        break;
    }
    lua_pop(L, 1);
  }

  // Of the table on top of the stack.
  void VisitFields() {
    lua_State* L = m_pState;
    lua_pushnil(L);
    while (lua_next(L, -2)) {
      Visit(-2);
      Visit(-1);
      lua_pop(L, 1);
    }
  }

  // Of the value on top of the stack: all of an unprotected metatable, what indexing gives
  // through a protected one.
  void VisitMetatable() {
    lua_State* L = m_pState;
    if (!lua_getmetatable(L, -1)) return;
    lua_getfield(L, -1, "__metatable");
    const bool open = lua_isnil(L, -1);
    lua_pop(L, 1);
    if (open) {
      Visit(-1);
    } else {
      lua_getfield(L, -1, "__index");
      Visit(-1);
      if (lua_iscfunction(L, -1)) VisitFunctionFields();
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  }

  // The functions of the metatable just below the top of the stack.
  void VisitFunctionFields() {
    lua_State* L = m_pState;
    lua_pushnil(L);
    while (lua_next(L, -3)) {
      if (lua_isfunction(L, -1)) Visit(-1);
      lua_pop(L, 1);
    }
  }

  lua_State* m_pState;
  std::set<const void*> m_aSeen;
  std::vector<lua_CFunction> m_aFunctions;
};

// The library functions scripts are given as the library has them; everything else they
// reach must be the framework's own.
const std::set<std::string> kGivenAsTheyAre = {"assert",
                                               "collectgarbage",
                                               "error",
                                               "getmetatable",
                                               "ipairs",
                                               "next",
                                               "pairs",
                                               "pcall",
                                               "rawequal",
                                               "rawget",
                                               "rawset",
                                               "require",
                                               "select",
                                               "setmetatable",
                                               "tonumber",
                                               "tostring",
                                               "type",
                                               "unpack",
                                               "coroutine.create",
                                               "coroutine.resume",
                                               "coroutine.running",
                                               "coroutine.status",
                                               "coroutine.wrap",
                                               "coroutine.yield",
                                               "string.byte",
                                               "string.char",
                                               "string.format",
                                               "string.len",
                                               "string.lower",
                                               "string.reverse",
                                               "string.sub",
                                               "string.upper",
                                               "table.concat",
                                               "table.getn",
                                               "table.insert",
                                               "table.maxn",
                                               "table.remove",
                                               "table.sort",
                                               "math.abs",
                                               "math.acos",
                                               "math.asin",
                                               "math.atan",
                                               "math.atan2",
                                               "math.ceil",
                                               "math.cos",
                                               "math.cosh",
                                               "math.deg",
                                               "math.exp",
                                               "math.floor",
                                               "math.fmod",
                                               "math.frexp",
                                               "math.ldexp",
                                               "math.log",
                                               "math.log10",
                                               "math.max",
                                               "math.min",
                                               "math.mod",
                                               "math.modf",
                                               "math.pow",
                                               "math.rad",
                                               "math.random",
                                               "math.randomseed",
                                               "math.sin",
                                               "math.sinh",
                                               "math.sqrt",
                                               "math.tan",
                                               "math.tanh",
                                               "io.close",
                                               "io.flush",
                                               "io.type",
                                               "file:close",
                                               "file:flush",
                                               "file:seek",
                                               "file:setvbuf",
                                               "debug.traceback",
                                               "ipairs iterator",
                                               "pairs iterator",
                                               "coroutine.wrap function",
                                               "io.lines iterator",
                                               "file:lines iterator"};

}  // namespace

// Whatever a script reaches, by every route it has, is a function it was given: no debug
// function that hands out others, no loader, no original of a function the framework guards.
TEST(ScriptEnvironment, EveryReachableFunctionIsGuardedOrGiven) {
  CTempFolder folder;
  const std::string file = folder.Write("lines.txt", "a line\n");
  const std::map<lua_CFunction, std::set<std::string>> library = LibraryFunctions(file);
  CScriptTestKit kit;
  ASSERT_EQ(kit.Run(ReturnedFunctions(file)), "");
  const CReachableFunctions reachable(kit.L());
  std::set<std::string> reachedLibrary;
  for (lua_CFunction function : reachable.Get()) {
    const auto found = library.find(function);
    if (found == library.end()) continue;  // the framework's own
    bool given = false;
    for (const std::string& name : found->second) given = given || kGivenAsTheyAre.count(name) > 0;
    std::string names;
    for (const std::string& name : found->second) names += name + " ";
    EXPECT_TRUE(given) << "reachable and not given: " << names;
    reachedLibrary.insert(found->second.begin(), found->second.end());
  }
  // The walk went everywhere it should.
  for (const char* name : {"pcall", "string.format", "file:seek", "coroutine.wrap function", "debug.traceback"}) {
    EXPECT_EQ(reachedLibrary.count(name), 1u) << name;
  }
}

// What a script can't reach it can't call: the functions that would lead back to the
// libraries' own code or to files and native code are not there.
TEST(ScriptEnvironment, ScriptsFindNoneOfWhatIsNotGiven) {
  CScriptTestKit kit;
  for (const char* expression : {"debug.getinfo",
                                 "debug.getupvalue",
                                 "debug.getregistry",
                                 "debug.sethook",
                                 "debug.getmetatable",
                                 "load",
                                 "loadfile",
                                 "dofile",
                                 "getfenv",
                                 "setfenv",
                                 "newproxy",
                                 "module",
                                 "gcinfo",
                                 "string.dump",
                                 "io.popen",
                                 "io.tmpfile",
                                 "io.stdin",
                                 "package.loadlib",
                                 "package.preload",
                                 "package.seeall",
                                 "os"}) {
    EXPECT_EQ(kit.Eval(std::string("type(") + expression + ")"), "nil") << expression;
  }
}
