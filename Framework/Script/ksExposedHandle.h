#pragma once

#include <cstdint>

#include "Framework/Script/ksExposedClass.h"
#include "Framework/Script/ksLuaRef.h"

struct lua_State;

namespace Kestrom {

// The block of a handle, the full userdata through which scripts reach a native object. A
// handle is only believed while its object lives: every handle made gets a new serial, and
// a serial counts only until its object's CExposedHandle invalidates it. So a script that
// keeps a handle, or swaps metatables, upvalues or registry entries, can at worst raise an
// error or make a call do nothing; it never reaches a freed object or one of another class.
struct SExposedHandle {
  void* m_pObject;                // null once the object is gone
  const CExposedClass* m_pClass;  // the class the handle was made for
  uint64_t m_nSerial;
  bool m_bOwned;  // the collector deletes the object; the framework never sets it
};

// The one handle of an exposable object: a member of every exposable class, made at the
// object's first push. Destroying it (with its object) invalidates the handle: its object
// pointer and its metatable are cleared, so a script that kept it raises an error at its
// next use. Works on the current Lua state.
class CExposedHandle {
 public:
  CExposedHandle() = default;
  ~CExposedHandle() { Invalidate(); }
  CExposedHandle(const CExposedHandle&) = delete;
  CExposedHandle& operator=(const CExposedHandle&) = delete;

  // Pushes the handle, making it when there is none.
  void Push(void* object, const CExposedClass& exposedClass);
  void Invalidate();

 private:
  LuaRef m_Ref;
  uint64_t m_nSerial = 0;
};

// The block of a full userdata of a handle's size at a stack index, with or without a
// metatable; null for any other value. Only the binding layer makes userdata of that size.
SExposedHandle* GetHandleBlock(lua_State* L, int index);
// The object of a handle while it lives; null once it is gone.
void* GetExposedObject(const SExposedHandle& handle);
// The handle at a stack index when it was made for the class; null for a handle of another
// class. A value that is no handle (not a handle's block, or without a metatable) raises
// the Lua error "Failed to cast table".
SExposedHandle* CastExposedObject(lua_State* L, int index, const CExposedClass& exposedClass);

// Stores the object's handle as the field of the script manager's table "system", or
// clears the field. Nothing happens without a script manager.
void SetExposedField(const char* field, void* object, CExposedHandle& handle, const CExposedClass& exposedClass);
void ClearExposedField(const char* field);

// An exposable class T has "static const CExposedClass& GetExposedClass()" and
// "CExposedHandle& GetScriptHandle()".
template <typename T>
void PushExposedObject(T& object) {
  object.GetScriptHandle().Push(&object, T::GetExposedClass());
}

template <typename T>
void SetExposedField(const char* field, T& object) {
  SetExposedField(field, &object, object.GetScriptHandle(), T::GetExposedClass());
}

}  // namespace Kestrom
