#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStr.h"

namespace Kestrom {

// An asset of the resource manager: made by its type's loader, entered under its name and
// in a group, loaded and unloaded any number of times until it is destroyed. Each type
// answers IsLoaded, Load and Unload for its payload; Load on a loaded resource unloads it
// first, so it reloads.
class CResourceBase : public CMemWatch {
 public:
  // path: the file to read (render targets keep their name here).
  explicit CResourceBase(const CStr& path);

  virtual bool IsLoaded() const;
  // The base supports neither: both are fatal.
  virtual void Unload();
  virtual void Load();
  // The type name the class is registered under ("Texture", ...); null for the base.
  virtual const char* GetTypeName() const;

  const CStr& GetPath() const { return m_szPath; }
  // The upper-cased keys of the manager's entries that hold it; null until it is entered.
  const char* GetGroupKey() const { return m_pGroupKey; }
  const char* GetNameKey() const { return m_pNameKey; }
  // A number no other resource of the run has, not even one made later at the same address:
  // it tells whether a resource found again is the one met before.
  uint64_t GetSerial() const { return m_nSerial; }
  // Whether someone keeps pointers into it (CResourceManager::Hold).
  bool IsHeld() const { return m_nHolds > 0; }

 protected:
  CStr m_szPath;

 private:
  friend class CResourceManager;

  const char* m_pGroupKey;
  const char* m_pNameKey;
  uint64_t m_nSerial;
  uint32_t m_nHolds = 0;
};

}  // namespace Kestrom
