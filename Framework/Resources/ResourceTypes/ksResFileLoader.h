#pragma once

#include <memory>

#include "Framework/Resources/ksResourceLoader.h"

namespace Kestrom {

// The loader of a kind whose resource is made from its file's path and its list element
// (null when it has none), from which it reads its own attributes before it may load.
template <typename TResource>
class CResFileLoader : public CResourceLoader {
 public:
  // withExtension false: the engine's reader appends the extension itself.
  CResFileLoader(const char* typeName, const char* directory, const char* extension, bool withExtension = true)
      : m_bWithExtension(withExtension) {
    SetTypeName(typeName);
    SetDirectory(directory);
    SetExtension(extension);
  }

  CResourceBase* Create(const CStr&, const CStr& fileName, const TiXmlElement* element, bool load,
                        bool explicitDir) override {
    const SResourceFile file = ResolveFile(fileName, element, load, explicitDir, m_bWithExtension);
    auto resource = std::make_unique<TResource>(file.m_szPath, element);
    if (file.m_bLoad) resource->Load();
    return resource.release();
  }

 private:
  bool m_bWithExtension;
};

}  // namespace Kestrom
