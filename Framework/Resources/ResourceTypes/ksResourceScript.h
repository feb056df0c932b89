#pragma once

#include "Framework/Resources/ksResourceBase.h"
#include "Framework/Resources/ksResourceLoader.h"

namespace Kestrom {

class CScript;

// A Lua script file ("Script"). The script manager runs it on demand; loading only reads
// the text. A missing file is fatal.
class CResourceScript : public CResourceBase {
 public:
  explicit CResourceScript(const CStr& path) : CResourceBase(path) {}
  ~CResourceScript() override;

  bool IsLoaded() const override { return m_pScript != nullptr; }
  // On a loaded resource, reads the text again into the same script, which keeps its
  // listeners and tells them.
  void Load() override;
  // Deletes the script, which detaches its listeners.
  void Unload() override;
  const char* GetTypeName() const override { return "Script"; }

  // Null while not loaded.
  CScript* GetScript() const { return m_pScript; }

 private:
  CScript* m_pScript = nullptr;
};

// Makes "Script" resources of ".lua" files in "Scripts\".
class CResScriptLoader : public CResourceLoader {
 public:
  CResScriptLoader();

  CResourceBase* Create(const CStr& name, const CStr& fileName, const TiXmlElement* element, bool load,
                        bool explicitDir) override;
};

}  // namespace Kestrom
