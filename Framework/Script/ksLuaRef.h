#pragma once

#include <cstdint>

namespace Kestrom {

// Holds one reference in the registry of the current Lua state (-1: holds nothing). Every
// operation works on the current state and leaves the registry alone while the reference
// is empty or no state is current. A reference belongs to the state that was current when
// it was taken and must not be used on another. Main thread only.
class LuaRef {
 public:
  LuaRef() = default;
  // The copy takes a reference of its own to the same value.
  LuaRef(const LuaRef& other);
  LuaRef& operator=(const LuaRef& other);
  LuaRef(LuaRef&& other) noexcept : m_nIndex(other.m_nIndex) { other.m_nIndex = kNone; }
  LuaRef& operator=(LuaRef&& other) noexcept;
  ~LuaRef();

  bool IsEmpty() const { return m_nIndex == kNone; }
  int32_t GetIndex() const { return m_nIndex; }

  // Pushes the referenced value; nil when the reference is empty. Nothing without a state.
  void Push() const;
  void Release();
  // Takes a reference to the value at a stack index, releasing the old one; with remove,
  // the value leaves the stack. A nil value leaves the reference empty.
  void Take(int stackIndex, bool remove);
  // Strips the referenced value's metatable, then releases the reference.
  void ClearLuaMetatable();

 private:
  static const int32_t kNone = -1;

  int32_t m_nIndex = kNone;
};

}  // namespace Kestrom
