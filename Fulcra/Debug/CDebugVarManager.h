#pragma once

#include <cstdint>

#include "Fulcra/Core/CStr.h"

class CDebugVarType;

// The process-wide table of debug variables, for tools that register them; the
// program itself registers none. The table owns the variables (not their values) and
// empties itself at exit.
class CDebugVarManager {
 public:
  static constexpr uint32_t kEntryCount = 128;

  static CDebugVarManager& Get();

  // False (and the variable deleted) when every entry is used.
  bool Add(const char* name, CDebugVarType* variable);
  // Null when no variable has that name (compared without regard to case).
  CDebugVarType* Find(const char* name) const;
  uint32_t GetCount() const { return m_nCount; }

  // Int and Char variables step by their step times this.
  int32_t GetSpeedFactor() const { return static_cast<int32_t>(m_fSpeed); }
  void SetSpeed(float speed) { m_fSpeed = speed; }

 private:
  struct SEntry {
    bool bUsed;
    CStr name;  // upper case
    CDebugVarType* pVariable;
  };

  CDebugVarManager();
  ~CDebugVarManager();

  float m_fSpeed = 10.0f;
  SEntry m_entries[kEntryCount];
  uint32_t m_nCount = 0;
};
