#pragma once

// The models in use, shared by name: the first request loads a model, later ones count
// references to it, and the last release deletes it. Made and deleted by the framework's
// asset module; main thread only.

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStringHashMap.h"

class CModel;

class CModelLibrary : public CMemWatch {
 public:
  static const uint32_t kBucketCount = 113;

  // Becomes the library the engine uses; empty directory.
  CModelLibrary();
  // Deletes every model still held.
  ~CModelLibrary() override;
  CModelLibrary(const CModelLibrary&) = delete;
  CModelLibrary& operator=(const CModelLibrary&) = delete;

  static CModelLibrary* Get() { return s_pInstance; }

  // Where the names are looked for; kept with a trailing backslash unless empty.
  void SetDirectory(const char* directory);
  // "<directory><name>.bmo" under the shader manager's current override state: the model
  // already held, with one reference more, else loaded with one reference. What can't be
  // loaded is fatal.
  CModel* GetModel(const char* name);
  // One reference less; the last deletes the model.
  void ReleaseModel(CModel* model);

  uint32_t GetCount() const { return m_Models.GetCount(); }

 private:
  static inline CModelLibrary* s_pInstance = nullptr;

  char m_szDirectory[256] = "";
  CStringHashMap<CModel, SHashOwnedObject, EHashOrder::Unordered> m_Models;
};
