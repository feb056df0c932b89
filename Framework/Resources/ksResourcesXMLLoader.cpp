/*
 * Reads XML resource lists in two phases. LoadFile and ReadChildren walk the lists, following
 * includes and conditions and updating the defaults, and queue each resource element with a copy
 * of the defaults in force. CreateResources then makes the queued resources in order, restoring
 * each one's defaults first. Includes are read where they stand, so resources are created in
 * document order across files. ClearPending resets the per-load counters that cap list files,
 * bytes and queued resources, and LoadList and LoadElement call it first.
 */
#include "Framework/Resources/ksResourcesXMLLoader.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>

#include "Framework/Resources/ksLoadProgress.h"
#include "Framework/Utils/ksXmlRoutines.h"
#include "Fulcra/Core/CPkfTable.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Program/CloseRequest.h"
#include "Fulcra/Program/LoadScreenLock.h"

namespace Kestrom {

namespace {

bool IsNamed(const TiXmlElement* element, const char* name) { return strcmp(element->Value(), name) == 0; }

// A list path as the file system compares paths: letter case and separators folded.
std::string FoldedPath(const char* path) {
  // Only the folded form of the key is kept, so two spellings of one list path compare equal.
  SPkfKey key;
  CPkfTable::MakeKey(path, key);
  return key.m_szFolded;
}

}  // namespace

CResourcesXMLLoader::CResourcesXMLLoader(CResourceManager* manager) : CResourcesLoader(manager) {}

CResourcesXMLLoader::~CResourcesXMLLoader() { ClearPending(); }

void CResourcesXMLLoader::LoadFile(const CStr& fileName) {
  std::string folded = FoldedPath(fileName.GetText());
  // The chain holds the lists being read, outer to inner, so a list met again inside itself is
  // fatal, while the same list included twice side by side is not.
  if (std::find(m_aIncludeChain.begin(), m_aIncludeChain.end(), folded) != m_aIncludeChain.end()) {
    FATAL("Resource list %s includes itself", fileName.GetText());
  }
  // This counts only the lists open above this one: with a limit of N, N ancestors pass and N + 1
  // are fatal.
  if (m_aIncludeChain.size() > kIncludeDepthLimit) {
    FATAL("Resource lists nested deeper than %u: %s", kIncludeDepthLimit, fileName.GetText());
  }
  // The first list of a load names it in later fatal messages until ClearPending empties the name.
  if (m_szLoad.empty()) m_szLoad = fileName.GetText();
  // Every list read in the load counts here, includes too, not only the nesting depth.
  if (++m_nListFilesRead > kListFileLimit) {
    FATAL("Resource lists include more than %u lists in one load: %s (at %s)", kListFileLimit, m_szLoad.c_str(),
          fileName.GetText());
  }
  // A file whose size is unknown counts as 0 bytes.
  m_nListBytesRead += VirtualFileSize(fileName.GetText(), EContentKind::Document).value_or(0);
  if (m_nListBytesRead > kListBytesLimit) {
    FATAL("Resource lists read more than %llu bytes in one load: %s (at %s)",
          static_cast<unsigned long long>(kListBytesLimit), m_szLoad.c_str(), fileName.GetText());
  }
  TiXmlDocument document;
  // The document dies when this call returns; only the clones AddPending makes outlive it.
  const TiXmlElement* root = LoadXmlDocument(document, fileName.GetText());
  // The path is pushed after the document loads and popped after the walk, so the chain mirrors
  // the lists being read.
  m_aIncludeChain.push_back(std::move(folded));
  ReadChildren(root);
  m_aIncludeChain.pop_back();
}

void CResourcesXMLLoader::ReadChildren(const TiXmlElement* element) {
  for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (IsNamed(child, "Directory")) {
      ReadDirectory(child);
    } else if (IsNamed(child, "Image")) {
      ReadImage(child);
    } else if (IsNamed(child, "Condition")) {
      ReadCondition(child);
    } else if (IsNamed(child, "Include")) {
      ReadInclude(child);
    } else {
      AddPending(child);
    }
  }
}

void CResourcesXMLLoader::ReadDirectory(const TiXmlElement* element) {
  // A Directory sets all three defaults for everything read after it, even outside it, because
  // they are not restored when it ends.
  SetBasePath(CStr(element->Attribute("Path")));
  // When the attributes are absent, the explicit directory is off and loading is on.
  SetExplicitDir(AttributeIs(element, "ExplicitDir", "True"));
  SetLoad(!AttributeIs(element, "Load", "False"));
  for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (IsNamed(child, "Condition")) {
      ReadCondition(child);
    } else {
      AddPending(child);
    }
  }
}

// An Image only wraps other elements: its children are read as at the top level.
void CResourcesXMLLoader::ReadImage(const TiXmlElement* element) { ReadChildren(element); }

void CResourcesXMLLoader::ReadCondition(const TiXmlElement* element) {
  for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next()) {
    // Each attribute's value names a condition, whatever the attribute is called, and all of them
    // must be set; a Condition with no attributes always passes.
    if (!IsConditionSet(attribute->Value())) return;
  }
  ReadChildren(element);
}

// The include is read right here, so its resources queue between this list's earlier and later
// ones.
void CResourcesXMLLoader::ReadInclude(const TiXmlElement* element) { LoadFile(CStr(element->Attribute("Value"))); }

void CResourcesXMLLoader::AddPending(const TiXmlElement* element) {
  // The check comes before the push, so the queue never grows beyond the limit.
  if (m_Pending.GetCount() >= kPendingLimit) {
    FATAL("Resource lists queue more than %u resources in one load: %s", kPendingLimit, m_szLoad.c_str());
  }
  // The element is cloned because its document is gone by creation time; ClearPending deletes the
  // clone.
  m_Pending.PushBack(new SPendingResource{GetBasePath(), GetLoad(), GetExplicitDir(), element->Clone()->ToElement()});
}

void CResourcesXMLLoader::CreateResources(CPtrList<CResourceBase>* results) {
  // Read once, so progress is written only if a loading screen existed when creation began.
  const bool showProgress = g_LoadScreenLock.m_bScreenExists;
  const uint32_t total = m_Pending.GetCount();
  if (showProgress) {
    g_LoadProgress.m_nTotal = total;
    g_LoadProgress.m_nDone = 0;
  }
  if (results) results->Clear();
  uint32_t done = 0;
  for (SPendingResource* pending : m_Pending) {
    EndIfCloseRequested();
    ++done;
    if (showProgress) {
      g_LoadProgress.m_nDone = done;
      // This is set before the resource is made: with 4 pending, the first makes it 0.25 and the
      // last 1.
      g_LoadProgress.m_fFraction = static_cast<float>(done) / static_cast<float>(total);
    }
    // Each resource gets the defaults it was queued with, not those left by the last element read.
    SetBasePath(pending->m_szBasePath);
    SetLoad(pending->m_bLoad);
    SetExplicitDir(pending->m_bExplicitDir);
    CResourceBase* resource = CreatePendingResource(pending->m_pElement);
    // A null result is kept too, so the results match the queue one to one.
    if (results) results->PushBack(resource);
  }
  // The queue is emptied and the load counters reset only after every resource has been created.
  ClearPending();
}

CResourceBase* CResourcesXMLLoader::CreatePendingResource(const TiXmlElement* element) {
  // The element's tag is the type name, and its Name and FileName attributes give the rest.
  return CreateResource(CStr(element->Attribute("Name")), CStr(element->Value()), CStr(element->Attribute("FileName")),
                        element);
}

void CResourcesXMLLoader::ClearPending() {
  for (SPendingResource* pending : m_Pending) {
    delete pending->m_pElement;
    delete pending;
  }
  m_Pending.Clear();
  m_szLoad.clear();
  m_nListFilesRead = 0;
  m_nListBytesRead = 0;
}

void CResourcesXMLLoader::LoadList(const CStr& fileName) {
  // Each load starts from an empty queue and zeroed counters.
  ClearPending();
  LoadFile(fileName);
  CreateResources(nullptr);
}

void CResourcesXMLLoader::LoadElement(const TiXmlElement* element, CPtrList<CResourceBase>* results) {
  ClearPending();
  // No file is read for the element itself, so the include chain starts empty and the file counter
  // counts only includes.
  m_szLoad = element->Value();
  ReadChildren(element);
  CreateResources(results);
}

}  // namespace Kestrom
