/*
 * Keeps up to 128 named debug variables in fixed entries, each name stored upper-cased so Find
 * matches regardless of case; the table is built on the first Get and deletes every variable it
 * holds at exit.
 */
#include "Fulcra/Debug/CDebugVarManager.h"

#include "Fulcra/Debug/CDebugVarType.h"

CDebugVarManager& CDebugVarManager::Get() {
  static CDebugVarManager table;
  return table;
}

CDebugVarManager::CDebugVarManager() {
  for (SEntry& entry : m_entries) {
    entry.bUsed = false;
    entry.pVariable = nullptr;
  }
}

CDebugVarManager::~CDebugVarManager() {
  for (SEntry& entry : m_entries) delete entry.pVariable;
}

bool CDebugVarManager::Add(const char* name, CDebugVarType* variable) {
  for (SEntry& entry : m_entries) {
    if (entry.bUsed) continue;
    // Duplicate names are accepted; Find returns whichever of them sits first in the array.
    entry = {true, name, variable};
    entry.name.MakeUpper();
    ++m_nCount;
    return true;
  }
  delete variable;
  return false;
}

CDebugVarType* CDebugVarManager::Find(const char* name) const {
  CStr wanted(name);
  wanted.MakeUpper();
  for (const SEntry& entry : m_entries) {
    if (entry.bUsed && entry.name == wanted) return entry.pVariable;
  }
  return nullptr;
}
