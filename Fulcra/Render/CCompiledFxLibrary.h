#pragma once

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStringHashMap.h"
#include "Fulcra/Render/CCompiledFx.h"

// The loaded effects by identifier, shared by reference count. Made with the device and
// deleted at engine shutdown.
class CCompiledFxLibrary : public CMemWatch {
 public:
  static const uint32_t kBucketCount = 113;

  // Becomes the library LoadCompiledFx uses.
  CCompiledFxLibrary();
  // Deletes the effects still loaded.
  ~CCompiledFxLibrary() override;

  static CCompiledFxLibrary* Get() { return s_pInstance; }

  char m_szBaseDirectory[256];
  bool m_bDirectoryInId = false;
  CStringHashMap<CCompiledFx, SHashOwnedObject> m_Effects;

 private:
  static inline CCompiledFxLibrary* s_pInstance = nullptr;
};

// The effect of that file name, read from the library's directory ("FX\") the first time;
// each call adds a reference.
CCompiledFx* LoadCompiledFx(const char* fileName);
// One reference less; the last one deletes the effect.
void ReleaseCompiledFx(CCompiledFx* effect);
