#pragma once

#include "Framework/Resources/ksResourceBase.h"

class TiXmlElement;

namespace Kestrom {

// A resource whose payload is one engine object that reads the resource's file with
// Load(path), stopping on a bad file, and empties itself with Clear.
template <typename TObject, const char* TypeName>
class CResourceClearable : public CResourceBase {
 public:
  CResourceClearable(const CStr& path, const TiXmlElement*) : CResourceBase(path) {}
  ~CResourceClearable() override { Unload(); }

  bool IsLoaded() const override { return m_pObject != nullptr; }
  void Unload() override {
    if (m_pObject) m_pObject->Clear();
    delete m_pObject;
    m_pObject = nullptr;
  }
  void Load() override {
    if (IsLoaded()) Unload();
    m_pObject = new TObject;
    m_pObject->Load(m_szPath.GetText());
  }
  const char* GetTypeName() const override { return TypeName; }

  // Null while not loaded.
  TObject* GetObject() const { return m_pObject; }

 private:
  TObject* m_pObject = nullptr;
};

}  // namespace Kestrom
