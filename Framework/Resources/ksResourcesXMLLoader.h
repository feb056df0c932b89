#pragma once

#include <string>
#include <vector>

#include "Framework/Resources/ksResourcesLoader.h"
#include "Fulcra/Core/CPtrList.h"

class TiXmlElement;

namespace Kestrom {

// Reads resource lists in two steps: LoadFile queues every resource element of a list and
// of the lists it includes, with the directory and flags in force where it stands;
// CreateResources then creates them in document order, each include expanded where it
// stands. The root's children are read by one rule:
//   Directory  "Path", "ExplicitDir" (only "True" sets it) and "Load" (only "False"
//              clears it) stay in force for what follows, in later lists too; its
//              children are resources, or conditions
//   Image      its children stand in its place
//   Condition  its children are read when every attribute's value names a set condition
//   Include    "Value" names a list read at this point
//   any other  a resource: the element's name is its type, "FileName" and "Name" its own
// Absent attributes read as "(null)". Names from the lists reach files only through the
// file system. Main thread only; the progress record is written for the loading screen.
class CResourcesXMLLoader : public CResourcesLoader {
 public:
  static const uint32_t kIncludeDepthLimit = 16;
  // One load (from one ClearPending to the next: a list and all it includes) reads at most
  // this many list files of at most this many bytes in all, and queues at most this many
  // resources: includes repeated at every level would multiply without end. The largest load
  // of the shipped lists reads less than 20 KB.
  static const uint32_t kListFileLimit = 1024;
  static const uint64_t kListBytesLimit = 16 << 20;
  static const uint32_t kPendingLimit = 65536;

  explicit CResourcesXMLLoader(CResourceManager* manager);
  ~CResourcesXMLLoader() override;

  // Queues the resources of a list file. A list met again on its own include chain, one
  // included more than kIncludeDepthLimit deep, or a load past its limits, is fatal: a list
  // file that would take the load past its bytes is refused before it is read.
  void LoadFile(const CStr& fileName);
  // Creates every queued resource in order, then forgets the queue. results, when given,
  // is emptied and then receives each result, null ones too.
  void CreateResources(CPtrList<CResourceBase>* results);
  // Forgets the queue; a new load begins.
  void ClearPending();
  // The queue cleared, one list file read and created.
  void LoadList(const CStr& fileName);
  // The queue cleared, an element's children read as a list and created into results.
  void LoadElement(const TiXmlElement* element, CPtrList<CResourceBase>* results);

  void ReadChildren(const TiXmlElement* element);
  void ReadDirectory(const TiXmlElement* element);
  void ReadImage(const TiXmlElement* element);
  void ReadCondition(const TiXmlElement* element);
  void ReadInclude(const TiXmlElement* element);
  void AddPending(const TiXmlElement* element);
  CResourceBase* CreatePendingResource(const TiXmlElement* element);

  uint32_t GetPendingCount() const { return m_Pending.GetCount(); }

 private:
  struct SPendingResource {
    CStr m_szBasePath;
    bool m_bLoad;
    bool m_bExplicitDir;
    TiXmlElement* m_pElement;  // a copy, owned
  };

  CPtrList<SPendingResource> m_Pending;
  std::vector<std::string> m_aIncludeChain;  // the lists being read, as the file system folds paths
  // The load under way: the list it began with, and how many list files and bytes it has read.
  std::string m_szLoad;
  uint32_t m_nListFilesRead = 0;
  uint64_t m_nListBytesRead = 0;
};

}  // namespace Kestrom
