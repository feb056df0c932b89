#pragma once

// Lua scripts as "Script" resources: files under "Scripts/" of a content folder, loose or
// packed, entered (not loaded) in a resource manager installed as the framework's for the
// test. Header only: only the framework's suites link the framework.

#include <string>
#include <utility>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksResourceScript.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksResourcesLoader.h"
#include "Support/VfsFolder.h"

namespace TestSupport {

class CScriptFolder {
 public:
  using Scripts = std::vector<std::pair<std::string, std::string>>;  // name, text

  CScriptFolder() {
    m_pResources->AddLoader("Script", new Kestrom::CResScriptLoader());
    Kestrom::CResourceManager::SetGlobal(m_pResources);
  }
  ~CScriptFolder() {
    Kestrom::CResourceManager::SetGlobal(nullptr);
    delete m_pResources;
  }
  CScriptFolder(const CScriptFolder&) = delete;
  CScriptFolder& operator=(const CScriptFolder&) = delete;

  // Writes "Scripts/<name>.lua" for each script and mounts the folder.
  void Mount(const Scripts& scripts, bool packed) {
    for (const auto& [name, text] : scripts) m_Folder.Add("Scripts/" + name + ".lua", text);
    Remount(packed);
  }
  // Writes the file again (packing anew when packed) without entering anything.
  void Rewrite(const std::string& name, const std::string& text, bool packed) {
    m_Folder.Add("Scripts/" + name + ".lua", text);
    Remount(packed);
  }
  // Enters a Script resource of that name, its file "Scripts\<file>.lua", not loaded.
  Kestrom::CResourceScript* Enter(const std::string& name, const std::string& file) {
    Kestrom::CResourcesLoader loader(m_pResources);
    loader.SetLoad(false);
    return static_cast<Kestrom::CResourceScript*>(loader.CreateResource(name.c_str(), "Script", file.c_str(), nullptr));
  }
  Kestrom::CResourceScript* Enter(const std::string& name) { return Enter(name, name); }

  Kestrom::CResourceManager& Resources() { return *m_pResources; }

 private:
  void Remount(bool packed) {
    m_Folder.Unmount();
    if (packed) m_Folder.Pack();
    m_Folder.Mount(packed);
  }

  CVfsFolder m_Folder;
  Kestrom::CResourceManager* m_pResources = new Kestrom::CResourceManager();
};

}  // namespace TestSupport
