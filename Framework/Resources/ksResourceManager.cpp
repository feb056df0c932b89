/*
 * Keeps resources in each type's name table and in group lists, and destroys them through the
 * loader of their type. A resource's m_pNameKey and m_pGroupKey point at the keys of the entries
 * holding it, so removal goes straight to its entry and nulls the key it left. Every deletion path
 * takes a resource out of its type's table and drops its group link before Destroy. Destroy either
 * hands the resource to its loader or, while it is held, parks it in m_aDeletedWhileHeld until
 * Release drops its last hold or the manager is destroyed.
 */
#include "Framework/Resources/ksResourceManager.h"

#include <algorithm>

#include "Framework/Resources/ksResourceBase.h"
#include "Framework/Resources/ksResourceLoader.h"
#include "Fulcra/Core/Error.h"

namespace Kestrom {

namespace {

// The bucket count for the type table, the group table and each type's name table.
const uint32_t kBucketCount = 113;

}  // namespace

SResourceType::SResourceType(CResourceLoader* loader) : m_pLoader(loader), m_Resources(kBucketCount) {}

// The loader goes with its type entry, so the entry must outlive every resource that loader
// destroys.
SResourceType::~SResourceType() { delete m_pLoader; }

CResourceManager::CResourceManager() : m_Types(kBucketCount), m_Groups(kBucketCount) {}

// Resources leave their tables one at a time, so that one whose destruction deletes others
// through DeleteResource never finds them destroyed twice.
CResourceManager::~CResourceManager() {
  for (const auto& entry : m_Types) {
    SResourceType& type = *entry.m_pValue;
    // GetFirst is asked afresh each time, because destroying one resource may delete others from
    // this same table.
    while (auto* first = type.m_Resources.GetFirst()) {
      CResourceBase* resource = first->m_pValue;
      RemoveEntry(type, resource);
      RemoveFromGroup(resource);
      Destroy(type, resource);
    }
  }
  // Held by something that is not a resource, and so never given back.
  while (!m_aDeletedWhileHeld.empty()) {
    // The resource is taken off the list before its loader runs, so anything its destruction does
    // to the list finds it gone.
    CResourceBase* resource = m_aDeletedWhileHeld.back();
    m_aDeletedWhileHeld.pop_back();
    TypeOf(resource)->m_pLoader->Destroy(resource);
  }
  // Groups are cleared first and types last; clearing the types deletes the loaders once nothing
  // is left for them to destroy.
  m_Groups.Clear();
  m_Types.Clear();
}

void CResourceManager::AddLoader(const CStr& typeName, CResourceLoader* loader) {
  m_Types.Insert(typeName.GetText(), new SResourceType(loader));
}

CResourceLoader* CResourceManager::GetLoader(const char* typeName) const {
  SResourceType* type = GetTypeEntry(typeName);
  return type ? type->m_pLoader : nullptr;
}

SResourceType* CResourceManager::GetTypeEntry(const char* typeName) const { return m_Types.FindValue(typeName); }

void CResourceManager::AddResource(const char* typeName, const CStr& name, CResourceBase* resource) {
  AddResource(typeName, name, resource, m_szCurrentGroup);
}

void CResourceManager::AddResource(const char* typeName, const CStr& name, CResourceBase* resource,
                                   const CStr& groupName) {
  SResourceType* type = GetTypeEntry(typeName);
  if (!type) FATAL("Unknown resource type \"%s\" for \"%s\"", typeName, name.GetText());
  // The name key points at the table entry's own copy of the name, which stays valid while the
  // entry stays; RemoveEntry uses it to find the entry again.
  resource->m_pNameKey = type->m_Resources.Insert(name.GetText(), resource)->m_szKey;
  AddToGroup(groupName, resource);
}

void CResourceManager::AddToGroup(const CStr& groupName, CResourceBase* resource) {
  auto* entry = m_Groups.FindEntry(groupName.GetText());
  // A group is made when its first member arrives.
  if (!entry) entry = m_Groups.Insert(groupName.GetText(), new CResourceGroup());
  resource->m_pGroupKey = entry->m_szKey;
  // PushFront keeps the newest member first, which is the order DeleteResourceGroup destroys in.
  entry->m_pValue->PushFront(resource);
}

void CResourceManager::RemoveFromGroup(CResourceBase* resource) {
  // A resource that is in no group has a null key and is skipped.
  if (resource->m_pGroupKey) RemoveFromGroup(resource->m_pGroupKey, resource);
}

void CResourceManager::RemoveFromGroup(const char* groupName, CResourceBase* resource) {
  auto* entry = m_Groups.FindEntry(groupName);
  // Nothing changes when the group is unknown or does not hold this resource.
  if (!entry || !entry->m_pValue->Remove(resource)) return;
  // The key is nulled only when the group left is the one recorded in the resource; taking the
  // resource out of another named group keeps its recorded group.
  if (resource->m_pGroupKey == entry->m_szKey) resource->m_pGroupKey = nullptr;
  // Deleting the emptied group also deletes its key text, which is why the resource's pointer to
  // it was nulled first.
  if (entry->m_pValue->GetCount() == 0) m_Groups.RemoveValue(entry->m_pValue);
}

CResourceBase* CResourceManager::GetResource(const char* typeName, const char* name) const {
  SResourceType* type = GetTypeEntry(typeName);
  return type ? type->m_Resources.FindValue(name) : nullptr;
}

const CResourceGroup* CResourceManager::GetGroup(const char* name) const { return m_Groups.FindValue(name); }

void CResourceManager::DeleteResource(CResourceBase* resource) {
  SResourceType* type = TypeOf(resource);
  // Returns without touching the resource when its type is not registered or the type's table does
  // not hold it.
  if (!type || !RemoveEntry(*type, resource)) return;
  RemoveFromGroup(resource);
  Destroy(*type, resource);
}

// A member's destruction may delete other members through DeleteResource: the node being
// destroyed stays in the list until the end, so the list is never emptied and freed
// under the walk.
void CResourceManager::DeleteResourceGroup(const CStr& name) {
  CResourceGroup* group = m_Groups.FindValue(name.GetText());
  if (!group) return;
  for (auto* node = group->GetFirst(); node; node = node->m_pNext) {
    CResourceBase* resource = node->m_pValue;
    SResourceType* type = TypeOf(resource);
    // A member whose entry is already gone is not destroyed again; only its node is cleared.
    if (type && RemoveEntry(*type, resource)) {
      // The group key is dropped by hand because the node stays in the list until the group goes.
      resource->m_pGroupKey = nullptr;
      Destroy(*type, resource);
    }
    // The node stays with a null value. It keeps the list non-empty, so a nested RemoveFromGroup
    // never deletes the group, and it leaves no destroyed pointer for such a call to match.
    node->m_pValue = nullptr;
  }
  // The group's entry goes last, once no member can reach it.
  m_Groups.RemoveValue(group);
}

// Each Release undoes one Hold; the count is not capped.
void CResourceManager::Hold(CResourceBase* resource) { ++resource->m_nHolds; }

void CResourceManager::Release(CResourceBase* resource) {
  // A release with no hold left is ignored; the resource is destroyed only when the count falls to
  // 0 and it was deleted while held.
  if (resource->m_nHolds == 0 || --resource->m_nHolds > 0) return;
  // A linear search, over only the resources deleted while held.
  auto deleted = std::find(m_aDeletedWhileHeld.begin(), m_aDeletedWhileHeld.end(), resource);
  if (deleted == m_aDeletedWhileHeld.end()) return;
  m_aDeletedWhileHeld.erase(deleted);
  // It is erased before destruction, so the list never keeps a freed pointer.
  TypeOf(resource)->m_pLoader->Destroy(resource);
}

void CResourceManager::Destroy(SResourceType& type, CResourceBase* resource) {
  // A held resource stays alive off every table until Release or the manager's destructor destroys
  // it.
  if (resource->m_nHolds > 0) {
    m_aDeletedWhileHeld.push_back(resource);
  } else {
    type.m_pLoader->Destroy(resource);
  }
}

SResourceType* CResourceManager::TypeOf(const CResourceBase* resource) const {
  const char* typeName = resource->GetTypeName();
  // A type with no name is looked up as "(null)", which resolves only if a loader was added under
  // that name.
  return GetTypeEntry(typeName ? typeName : "(null)");
}

// The first entry of the name is this resource's unless the name was entered twice; only
// then is the table searched for it.
bool CResourceManager::RemoveEntry(SResourceType& type, CResourceBase* resource) {
  // For example, with two resources entered as "Sky", FindEntry gives the first; deleting the
  // second misses there and falls through to RemoveValue, which searches by pointer.
  auto* first = type.m_Resources.FindEntry(resource->m_pNameKey);
  if (!first) return false;
  if (first->m_pValue == resource) {
    type.m_Resources.Remove(resource->m_pNameKey);
  } else {
    const uint32_t count = type.m_Resources.GetCount();
    type.m_Resources.RemoveValue(resource);
    // An unchanged count means the pointer was not in the table.
    if (type.m_Resources.GetCount() == count) return false;
  }
  // The key text belonged to the removed entry, so it is nulled to mark the resource as out of the
  // table.
  resource->m_pNameKey = nullptr;
  return true;
}

}  // namespace Kestrom
