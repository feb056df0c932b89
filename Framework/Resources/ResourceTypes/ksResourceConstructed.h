#pragma once

#include "Framework/Resources/ksResourceBase.h"

class TiXmlElement;

namespace Kestrom {

// A resource whose payload is one engine object made from the resource's file by its
// constructor, which stops on a bad file.
template <typename TObject, const char* TypeName>
class CResourceConstructed : public CResourceBase {
 public:
  CResourceConstructed(const CStr& path, const TiXmlElement*) : CResourceBase(path) {}
  ~CResourceConstructed() override { Unload(); }

  bool IsLoaded() const override { return m_pObject != nullptr; }
  void Unload() override {
    delete m_pObject;
    m_pObject = nullptr;
  }
  void Load() override {
    if (IsLoaded()) Unload();
    m_pObject = new TObject(m_szPath.GetText());
  }
  const char* GetTypeName() const override { return TypeName; }

  // Null while not loaded.
  TObject* GetObject() const { return m_pObject; }

 private:
  TObject* m_pObject = nullptr;
};

}  // namespace Kestrom
