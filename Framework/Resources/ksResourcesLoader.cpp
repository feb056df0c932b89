/*
 * Carries the defaults and named conditions a resource list sets, and turns one declaration into a
 * registered resource through the manager's type table and that type's loader. The defaults are
 * read on each CreateResource, so SetBasePath, SetLoad and SetExplicitDir must come before the
 * declarations they apply to.
 */
#include "Framework/Resources/ksResourcesLoader.h"

#include "Framework/Resources/ksResourceLoader.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Fulcra/Core/Error.h"

namespace Kestrom {

CResourcesLoader::CResourcesLoader(CResourceManager* manager)
    : m_pManager(manager), m_Conditions(113), m_bLoad(true), m_bExplicitDir(false), m_nReuse(0) {}

void CResourcesLoader::SetBasePath(const CStr& path) {
  m_szBasePath = path;
  // The path is pushed into every registered loader at once, because each loader's ResolveFile
  // builds paths from its own base path.
  for (const auto& type : m_pManager->GetTypes()) type.m_pValue->m_pLoader->SetBasePath(path.GetText());
}

void CResourcesLoader::SetCondition(const char* name, bool set) {
  if (bool* flag = m_Conditions.FindValue(name)) {
    *flag = set;
  } else {
    // The first use of a name makes its flag, which the table owns from then on.
    m_Conditions.Insert(name, new bool(set));
  }
}

bool CResourcesLoader::IsConditionSet(const char* name) const {
  const bool* flag = m_Conditions.FindValue(name);
  return flag && *flag;
}

CResourceBase* CResourcesLoader::CreateResource(const CStr& name, const CStr& type, const CStr& fileName,
                                                const TiXmlElement* element) {
  SResourceType* entry = m_pManager->GetTypeEntry(type.GetText());
  if (!entry) {
    REPORT("Unknown resource type \"%s\" for \"%s\"", type.GetText(), name.GetText());
    return nullptr;
  }
  // The name is checked before creating, so no duplicate entry is made here; with reuse at 1 the
  // existing resource comes back without the created callback.
  if (CResourceBase* existing = entry->m_Resources.FindValue(name.GetText())) return m_nReuse == 1 ? existing : nullptr;
  CResourceBase* resource = entry->m_pLoader->Create(name, fileName, element, m_bLoad, m_bExplicitDir);
  // A loader may give null; nothing is registered then.
  if (!resource) return nullptr;
  m_pManager->AddResource(type.GetText(), name, resource);
  if (m_OnCreated) m_OnCreated(resource);
  return resource;
}

}  // namespace Kestrom
