#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

#include "Fulcra/Math/RGBA.h"
#include "Fulcra/Math/Vector2.h"

struct lua_State;

namespace Kestrom {

class CExposedClass;

// The longest text an exposed method takes: what it is given is copied into native memory (a
// picture's name, a queued state's argument), which a script should not fill.
constexpr size_t kMaxExposedText = 1024;

// What a script may pass for a parameter of an exposed method.
enum EExposedType : uint8_t {
  EXPOSED_INT,      // a number or a numeric string within a 32-bit integer's range, fraction cut off
  EXPOSED_FLOAT,    // a number or a numeric string, finite and within a float's range, narrowed to float
  EXPOSED_BOOL,     // a boolean only
  EXPOSED_STRING,   // a string or a number, of at most kMaxExposedText bytes
  EXPOSED_RGBA,     // a table of "r", "g", "b", "a" bytes, each a number in an int's range or none
  EXPOSED_VECTOR2,  // a table of "x", "y", each a number in a float's range or none
};

// The bytes of a member function pointer, read back only as its own type.
struct SAnyMemberFunction {
  alignas(void*) unsigned char m_aBytes[2 * sizeof(void*)];
};

// One method of an exposed class. Scripts hold its index in the binding layer's table of
// methods, never an address: the method thunk checks the index before it finds the record.
struct SExposedMethod {
  static const int kMaxArity = 6;

  const char* m_szName;
  int m_nArity;
  EExposedType m_aTypes[kMaxArity];
  // Converts the parameters from stack index first on, calls the member on the object and
  // pushes its result; gives the number of results.
  int (*m_pCall)(lua_State* L, const SExposedMethod& method, void* object, int first);
  SAnyMemberFunction m_Member;
  const CExposedClass* m_pClass;  // set when the class is made
};

// A native class whose objects scripts reach through handles: its full name and its methods
// in the order they are registered. Each class has one, made at its first use and kept for
// the whole run. Main thread only.
class CExposedClass {
 public:
  // name: the full class name, as "Kestrom::CLogo"; deleteObject: deletes an object of the
  // class (a handle that owns its object deletes it when collected).
  CExposedClass(const char* name, void (*deleteObject)(void* object), std::initializer_list<SExposedMethod> methods);
  CExposedClass(const CExposedClass&) = delete;
  CExposedClass& operator=(const CExposedClass&) = delete;

  void DeleteObject(void* object) const { m_pDeleteObject(object); }

  // Pushes the class metatable. The first time in a state it is made: a closure per method,
  // "__type" (the name), "__index", "__newindex" and "__gc"; then the class table, an empty
  // table with that metatable, becomes the global of the class's name.
  void PushMetatable(lua_State* L) const;

 private:
  void MakeMetatable(lua_State* L) const;

  const char* m_szName;
  std::string m_szMetatableName;  // "LuaExposed." and the name: the metatable's registry key
  void (*m_pDeleteObject)(void* object);
  uint32_t m_nFirstMethod;
  uint32_t m_nMethodCount;
};

template <typename T>
void DeleteExposed(void* object) {
  delete static_cast<T*>(object);
}

// For a native method that a script called with an argument it can't take: reports
// "<script>:<line>: <message>" as a script error, the position being the calling script's.
// The method then returns without acting (the error is fatal in the program).
void ReportBadScriptArgument(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Whether seconds is a time a script may give, 0 or more; reports it otherwise.
bool IsScriptTime(const char* method, float seconds);

// __index of every handle: the method of that name from self's metatable; any other key
// prints "Bad stack type, <self's type>: <key>" and gives nothing.
int ExposedIndexHandler(lua_State* L);
// __newindex of every handle: prints "Bad stack type" and stores nothing.
int ExposedNewIndexHandler(lua_State* L);

// Parameter reading and result pushing, by C++ type.
namespace ExposedDetail {

template <typename T>
struct SArgument;
template <>
struct SArgument<int32_t> {
  static constexpr EExposedType kType = EXPOSED_INT;
  static int32_t Read(lua_State* L, int index);
};
template <>
struct SArgument<float> {
  static constexpr EExposedType kType = EXPOSED_FLOAT;
  static float Read(lua_State* L, int index);
};
template <>
struct SArgument<bool> {
  static constexpr EExposedType kType = EXPOSED_BOOL;
  static bool Read(lua_State* L, int index);
};
template <>
struct SArgument<const char*> {
  static constexpr EExposedType kType = EXPOSED_STRING;
  static const char* Read(lua_State* L, int index);
};
template <>
struct SArgument<RGBA> {
  static constexpr EExposedType kType = EXPOSED_RGBA;
  static RGBA Read(lua_State* L, int index);
};
template <>
struct SArgument<Vector2> {
  static constexpr EExposedType kType = EXPOSED_VECTOR2;
  static Vector2 Read(lua_State* L, int index);
};

void PushResult(lua_State* L, bool value);
void PushResult(lua_State* L, int32_t value);
void PushResult(lua_State* L, float value);

template <typename Member, typename T, typename R, typename... A>
struct SMethodOf {
  static_assert(sizeof...(A) <= SExposedMethod::kMaxArity, "too many parameters for a script method");

  static SExposedMethod Make(const char* name, Member member) {
    static_assert(sizeof(Member) <= sizeof(SAnyMemberFunction));
    SExposedMethod method{name, sizeof...(A), {}, &Call, {}, nullptr};
    memcpy(method.m_Member.m_aBytes, &member, sizeof(Member));
    const EExposedType types[] = {SArgument<std::remove_cvref_t<A>>::kType..., EXPOSED_INT};
    for (size_t i = 0; i < sizeof...(A); ++i) method.m_aTypes[i] = types[i];
    return method;
  }

  static int Call(lua_State* L, const SExposedMethod& method, void* object, int first) {
    Member member;
    memcpy(&member, method.m_Member.m_aBytes, sizeof(Member));
    return Invoke(L, member, static_cast<T*>(object), first, std::index_sequence_for<A...>());
  }

  template <size_t... I>
  static int Invoke(lua_State* L, Member member, T* self, int first, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      (self->*member)(SArgument<std::remove_cvref_t<A>>::Read(L, first + static_cast<int>(I))...);
      return 0;
    } else {
      PushResult(L, (self->*member)(SArgument<std::remove_cvref_t<A>>::Read(L, first + static_cast<int>(I))...));
      return 1;
    }
  }
};

template <typename Member>
struct SMethod;
template <typename T, typename R, typename... A>
struct SMethod<R (T::*)(A...)> : SMethodOf<R (T::*)(A...), T, R, A...> {};
template <typename T, typename R, typename... A>
struct SMethod<R (T::*)(A...) const> : SMethodOf<R (T::*)(A...) const, T, R, A...> {};

}  // namespace ExposedDetail

// The record of a member function for a class's method list. Parameters may be int32_t,
// float, bool, const char*, const RGBA& and const Vector2&; results bool, int32_t or float.
template <typename Member>
SExposedMethod ExposedMethod(const char* name, Member member) {
  return ExposedDetail::SMethod<Member>::Make(name, member);
}

}  // namespace Kestrom
