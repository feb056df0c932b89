#pragma once

#include <cstdint>
#include <functional>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/CStringHashMap.h"

class TiXmlElement;

namespace Kestrom {

class CResourceBase;
class CResourceManager;

// Creates resources in the manager from their declarations, with the base path, the load
// and explicit-directory defaults and the conditions in force. A short-lived local object;
// the manager is not owned.
class CResourcesLoader : public CMemWatch {
 public:
  explicit CResourcesLoader(CResourceManager* manager);

  // The base path of the resources that follow, given to every registered loader too.
  void SetBasePath(const CStr& path);
  const CStr& GetBasePath() const { return m_szBasePath; }
  bool GetLoad() const { return m_bLoad; }
  void SetLoad(bool load) { m_bLoad = load; }
  bool GetExplicitDir() const { return m_bExplicitDir; }
  void SetExplicitDir(bool explicitDir) { m_bExplicitDir = explicitDir; }
  // 1: a declaration of a (type, name) already registered gives the registered resource;
  // any other value: it gives null.
  void SetReuse(uint32_t reuse) { m_nReuse = reuse; }
  // Conditions are named flags, none set at first; an unknown name counts as not set.
  void SetCondition(const char* name, bool set);
  bool IsConditionSet(const char* name) const;
  // Told of each resource this loader makes, as soon as it is registered; not of the
  // resources it gives again.
  void SetCreatedCallback(std::function<void(CResourceBase*)> callback) { m_OnCreated = std::move(callback); }

  // Makes the resource through its type's loader and registers it in the current group.
  // A type that is not registered is reported and gives null; so does an existing name,
  // unless reuse is 1.
  CResourceBase* CreateResource(const CStr& name, const CStr& type, const CStr& fileName, const TiXmlElement* element);

 protected:
  CResourceManager* m_pManager;

 private:
  CStr m_szBasePath;
  CStringHashMap<bool, SHashOwnedObject> m_Conditions;
  bool m_bLoad;
  bool m_bExplicitDir;
  uint32_t m_nReuse;
  std::function<void(CResourceBase*)> m_OnCreated;
};

}  // namespace Kestrom
