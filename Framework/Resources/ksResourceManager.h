#pragma once

#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CPtrSList.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/CStringHashMap.h"

namespace Kestrom {

class CResourceBase;
class CResourceLoader;

// One registered type: its loader and its resources by name (both owned by the manager).
struct SResourceType {
  explicit SResourceType(CResourceLoader* loader);
  ~SResourceType();
  SResourceType(const SResourceType&) = delete;
  SResourceType& operator=(const SResourceType&) = delete;

  CResourceLoader* m_pLoader;
  CStringHashMap<CResourceBase> m_Resources;
};

using CResourceGroup = CPtrSList<CResourceBase>;
using CResourceTypeTable = CStringHashMap<SResourceType, SHashOwnedObject>;

// The registry of every loadable asset, by (type name, resource name), both ignoring case.
// Each resource also belongs to one named group (newest member first), so that everything
// an application state created can be destroyed at once. Main thread only.
class CResourceManager : public CMemWatch {
 public:
  CResourceManager();
  // Destroys every resource, type by type in registration order, before it deletes any
  // loader: a loader may own the engine service its resources were made with.
  ~CResourceManager() override;
  CResourceManager(const CResourceManager&) = delete;
  CResourceManager& operator=(const CResourceManager&) = delete;

  // The framework's manager: set by the asset module that owns it, null until then.
  static CResourceManager* Get() { return s_pInstance; }
  static void SetGlobal(CResourceManager* manager) { s_pInstance = manager; }

  // Takes the loader over. A second loader of a known type name is never reached.
  void AddLoader(const CStr& typeName, CResourceLoader* loader);
  // Null for a type that is not registered.
  CResourceLoader* GetLoader(const char* typeName) const;
  SResourceType* GetTypeEntry(const char* typeName) const;
  // The types in registration order.
  const CResourceTypeTable& GetTypes() const { return m_Types; }

  // Resources created from now on join the group of this name.
  void SetCurrentGroup(const CStr& name) { m_szCurrentGroup = name; }
  const CStr& GetCurrentGroup() const { return m_szCurrentGroup; }

  // Enters the resource under its name (no check for the name) and in the current or the
  // given group. Its type must be registered.
  void AddResource(const char* typeName, const CStr& name, CResourceBase* resource);
  void AddResource(const char* typeName, const CStr& name, CResourceBase* resource, const CStr& groupName);
  // Pushes the resource at the head of the group, making the group when there is none.
  void AddToGroup(const CStr& groupName, CResourceBase* resource);
  // Takes the resource out of its group (or the named one); an emptied group goes.
  void RemoveFromGroup(CResourceBase* resource);
  void RemoveFromGroup(const char* groupName, CResourceBase* resource);
  // Null when the type or the name is not registered; never creates or loads.
  CResourceBase* GetResource(const char* typeName, const char* name) const;
  // Null when there is no group of that name.
  const CResourceGroup* GetGroup(const char* name) const;

  // Takes the resource out of its type's table and its group and destroys it through its
  // loader. Nothing happens for a resource whose type or entry is not registered.
  void DeleteResource(CResourceBase* resource);
  // Destroys every member of the group, newest first, then the group. Nothing happens for
  // a name without a group.
  void DeleteResourceGroup(const CStr& name);

  // A hold keeps a resource alive for whoever keeps pointers into it (a layout's objects). A
  // held resource that is deleted, alone or with its group, leaves its type's table and its
  // group at once, so that nothing finds it any more, and is destroyed when its last hold goes.
  void Hold(CResourceBase* resource);
  void Release(CResourceBase* resource);

 private:
  // The registered type a resource names; null when there is none.
  SResourceType* TypeOf(const CResourceBase* resource) const;
  // Takes out of the type's table the entry holding this very resource (a name entered
  // twice has two); false when the table holds none.
  static bool RemoveEntry(SResourceType& type, CResourceBase* resource);
  // Destroys a resource out of its tables through its type's loader, unless it is held.
  void Destroy(SResourceType& type, CResourceBase* resource);

  static inline CResourceManager* s_pInstance = nullptr;

  CStr m_szCurrentGroup;
  CResourceTypeTable m_Types;
  CStringHashMap<CResourceGroup, SHashOwnedObject> m_Groups;
  std::vector<CResourceBase*> m_aDeletedWhileHeld;
};

}  // namespace Kestrom
