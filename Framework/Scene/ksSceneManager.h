#pragma once

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CPtrArray.h"
#include "Fulcra/Core/CPtrList.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/CStringHashMap.h"

namespace Kestrom {

class ISceneNode;

using SSceneNodeListEntry = SPtrListEntry<ISceneNode>;

// A named set of nodes drawn together: the members are entries of the manager's node list,
// in draw order. A disabled group draws none of them. A group of a 3D scene whose camera
// takes the display's shape draws beyond the screen frame; every other group draws in it
// (Fulcra/Render/ScreenFrame.h).
struct SSceneGroup {
  CStr m_szName;
  CPtrList<SSceneNodeListEntry> m_Members;
  uint8_t m_bEnabled;
  bool m_bBeyondFrame = false;
};

using SSceneGroupListEntry = SPtrListEntry<SSceneGroup>;
using SSceneMemberEntry = SPtrListEntry<SSceneNodeListEntry>;

// What a layer keeps of one node added while it was current. The entry pointers stay good
// while the node moves within its group; a node whose group went with another layer has no
// member entry and an empty group name.
struct SSceneNodeEntry {
  SSceneNodeListEntry* m_pNodeEntry;
  CStr m_szGroupName;
  SSceneMemberEntry* m_pMemberEntry;
  int32_t m_nIndex;  // in the group when it was added
};

// The unit of bulk deletion: the nodes added and the groups created while it was current.
struct SSceneLayer {
  CStr m_szName;
  CPtrList<SSceneNodeEntry> m_Nodes;
  CPtrList<SSceneGroupListEntry> m_Groups;
};

// Owner of every scene node, and what is drawn each frame in which order: groups in their
// order, the nodes of a group in theirs (later ones over earlier ones), no sorting. Nodes
// and groups belong to the layer that was current when they were made, so a state or a
// module throws away everything it built with one DeleteLayer. Main thread only.
//
// Names of groups and layers ignore case. A group or layer a call needs that does not exist
// is fatal: "Scene group "%s" not found" / "Scene layer "%s" not found".
class CSceneManager : public CMemWatch {
 public:
  static const uint32_t kBucketCount = 113;

  // Layer "Default", current; groups "Default" (owned by no layer), "SystemInfo" and
  // "DebugInfo" in that draw order.
  CSceneManager();
  // Deletes every node, group and layer.
  ~CSceneManager() override;
  CSceneManager(const CSceneManager&) = delete;
  CSceneManager& operator=(const CSceneManager&) = delete;

  // A new empty layer; it does not become current, and a layer of that name is not looked for.
  void CreateLayer(const char* name);
  void SetCurrentLayer(const char* name);
  // Deletes the layer's nodes and groups; a layer that does not exist is let be.
  void ClearLayer(const char* name);
  // Clears the layer and forgets it. Deleting the current layer makes "Default" current;
  // "Default" itself is only cleared.
  void DeleteLayer(const char* name);

  // A new enabled group drawn just before or after the reference group, owned by the current
  // layer; nothing happens when a group of that name exists.
  void AddGroupBefore(const char* name, const char* referenceName);
  void AddGroupAfter(const char* name, const char* referenceName);
  void SetGroupVisible(const char* name, bool enabled);
  void SetGroupBeyondFrame(const char* name, bool beyond);

  // Takes the node over, last in the group and in the current layer; its index in the group.
  int32_t AddNode(ISceneNode* node, const char* groupName);
  // Moves the node within its group: an index at or past the member count puts it last,
  // otherwise it goes just before the member at the index (clamped to the first), unless it
  // is that member or the one just before it. A node outside the group stays as it is.
  void SetNodeIndex(int32_t index, const char* groupName, ISceneNode* node);
  // Takes the node out of everything and deletes it; its position in its group before, or -1
  // when it was not registered (or has lost its group). A null node is ignored.
  int32_t RemoveNode(ISceneNode* node);

  // Room in the draw list for every node, so that a frame allocates nothing; the list only
  // grows while it is built when nodes came after the last reservation.
  void ReserveDrawList();
  // Gives the draw list's memory back (count and capacity 0).
  void FreeDrawList();

  // The nodes to draw this frame: the shown members of the enabled groups, in order.
  void BuildDrawList();
  // Builds the draw list, prepares every node's material, then draws each node pass by pass,
  // beyond the screen frame or in it as its group says, and ends in the frame.
  void Render();

  const CPtrArray<ISceneNode>& GetDrawList() const { return m_DrawList; }
  const CPtrList<SSceneGroup>& GetGroups() const { return m_Groups; }
  // Null when there is none.
  SSceneGroup* FindGroup(const char* name) const;
  SSceneLayer* FindLayer(const char* name) const;
  SSceneLayer* GetCurrentLayer() const { return m_pCurrentLayer; }
  uint32_t GetNodeCount() const { return m_Nodes.GetCount(); }

 private:
  // Fatal when there is none.
  SSceneGroupListEntry* RequireGroup(const char* name) const;
  SSceneGroupListEntry* NewGroup(const char* name, SSceneGroupListEntry* before, SSceneGroupListEntry* after);
  void ClearLayer(SSceneLayer* layer);
  void DeleteGroup(SSceneGroupListEntry* groupEntry);
  // The entry of a node's record in its layer's list, and the layer; null when the node is
  // not registered.
  SPtrListEntry<SSceneNodeEntry>* FindNodeRecord(const ISceneNode* node, SSceneLayer** layer) const;
  // Takes the node out of its group and the node list, and frees its record.
  void ForgetNode(SSceneLayer* layer, SPtrListEntry<SSceneNodeEntry>* recordEntry);

  CPtrList<ISceneNode> m_Nodes;
  CStringHashMap<SSceneLayer, SHashOwnedObject> m_Layers;
  CPtrList<SSceneGroup> m_Groups;
  CStringHashMap<SSceneGroupListEntry> m_GroupTable;
  SSceneLayer* m_pCurrentLayer;
  CPtrArray<ISceneNode> m_DrawList;
  std::vector<bool> m_DrawBeyondFrame;  // for each node of the draw list
  CStr m_szDebugInfo;
  CStr m_szSystemInfo;
  CStr m_szDefault;
};

}  // namespace Kestrom
