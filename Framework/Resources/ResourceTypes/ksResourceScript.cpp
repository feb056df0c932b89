/*
 * Reads Lua script files into CScript objects and makes them through a loader that resolves the
 * path. On a loaded resource, Load reuses the existing script object, so GetScript returns the
 * same pointer after a reload. Unload and the destructor delete it.
 */
#include "Framework/Resources/ResourceTypes/ksResourceScript.h"

#include "Framework/Script/ksScript.h"
#include "Fulcra/Core/Error.h"

namespace Kestrom {

CResourceScript::~CResourceScript() { Unload(); }

void CResourceScript::Load() {
  const bool reload = IsLoaded();
  // A reload reads into the script already held rather than a new one.
  CScript* script = reload ? m_pScript : new CScript(m_szPath);
  if (!script->ReadText()) FATAL("Error while loading script: %s", m_szPath.GetText());
  m_pScript = script;
  if (reload) m_pScript->NotifyReload();
}

void CResourceScript::Unload() {
  delete m_pScript;
  m_pScript = nullptr;
}

CResScriptLoader::CResScriptLoader() {
  SetDirectory("Scripts\\");
  SetExtension(".lua");
  SetTypeName("Script");
}

CResourceBase* CResScriptLoader::Create(const CStr&, const CStr& fileName, const TiXmlElement* element, bool load,
                                        bool explicitDir) {
  // ResolveFile gives the full path with the loader's directory and ".lua", and whether to load
  // now. The name argument isn't used.
  const SResourceFile file = ResolveFile(fileName, element, load, explicitDir);
  CResourceScript* resource = new CResourceScript(file.m_szPath);
  if (file.m_bLoad) resource->Load();
  return resource;
}

}  // namespace Kestrom
