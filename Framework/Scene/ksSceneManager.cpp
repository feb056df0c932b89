/*
 * Keeps three cross-linked structures: the owning node list, the groups (an ordered list plus a
 * name table) whose members point at node-list entries, and per-layer records that tie each node
 * to its node entry, group name and member entry. AddNode writes into all three, and ForgetNode
 * undoes all three, so RemoveNode and ClearLayer both go through it. Every frame, Render rebuilds
 * a flat draw list from the enabled groups, together with a parallel flag vector for drawing
 * beyond the screen frame. Groups are always reached by name through the table, so a record whose
 * group name was cleared is treated as groupless.
 */
#include "Framework/Scene/ksSceneManager.h"

#include "Framework/Scene/ksSceneMaterial.h"
#include "Framework/Scene/ksSceneNode.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/ScreenFrame.h"

namespace Kestrom {

namespace {

// The position of a member entry in its group.
int32_t PositionOf(const SSceneGroup& group, const SSceneMemberEntry* member) {
  int32_t position = 0;
  // Counts steps from the head until it reaches the member, so the third member gives 2. The
  // member must be in the group, because the loop stops only when it finds it.
  for (const SSceneMemberEntry* entry = group.m_Members.GetHead(); entry != member; entry = entry->m_pNext) ++position;
  return position;
}

SSceneMemberEntry* FindMember(const SSceneGroup& group, const ISceneNode* node) {
  // Compares the node that each member refers to, going from the member to the node-list entry to
  // the node. Returns null when the node is not in this group.
  for (SSceneMemberEntry* entry = group.m_Members.GetHead(); entry; entry = entry->m_pNext) {
    if (entry->m_pValue->m_pValue == node) return entry;
  }
  return nullptr;
}

}  // namespace

CSceneManager::CSceneManager()
    : m_Layers(kBucketCount),
      m_GroupTable(kBucketCount),
      m_pCurrentLayer(nullptr),
      m_szDebugInfo("DebugInfo"),
      m_szSystemInfo("SystemInfo"),
      m_szDefault("Default") {
  // The default layer must exist and be current before any group is added, because AddGroupAfter
  // records the new group in the current layer.
  CreateLayer(m_szDefault.GetText());
  m_pCurrentLayer = FindLayer(m_szDefault.GetText());
  // The "Default" group belongs to no layer: it is never deleted.
  NewGroup(m_szDefault.GetText(), nullptr, nullptr);
  // The draw order becomes Default, SystemInfo, DebugInfo; the last two belong to the default
  // layer.
  AddGroupAfter(m_szSystemInfo.GetText(), m_szDefault.GetText());
  AddGroupAfter(m_szDebugInfo.GetText(), m_szSystemInfo.GetText());
}

CSceneManager::~CSceneManager() {
  // The draw list only holds node pointers, so it is freed without deleting the nodes.
  m_DrawList.Free();
  // Nodes are deleted through the owning list; the layer records only point into that list and are
  // freed separately afterwards.
  for (ISceneNode* node : m_Nodes) delete node;
  m_Nodes.Clear();
  for (auto& layerEntry : m_Layers) {
    for (SSceneNodeEntry* record : layerEntry.m_pValue->m_Nodes) delete record;
  }
  m_Layers.Clear();
  // Groups, Default included, are deleted last; their member lists point into the node list, which
  // is already cleared.
  for (SSceneGroup* group : m_Groups) delete group;
}

void CSceneManager::CreateLayer(const char* name) {
  SSceneLayer* layer = new SSceneLayer();
  layer->m_szName = name;
  m_Layers.Insert(layer->m_szName.GetText(), layer);
}

void CSceneManager::SetCurrentLayer(const char* name) {
  SSceneLayer* layer = FindLayer(name);
  if (!layer) FATAL("Scene layer \"%s\" not found", name);
  m_pCurrentLayer = layer;
}

void CSceneManager::ClearLayer(const char* name) {
  if (SSceneLayer* layer = FindLayer(name)) ClearLayer(layer);
}

void CSceneManager::ClearLayer(SSceneLayer* layer) {
  // Takes the head each time, because ForgetNode removes it from this list. The node pointer is
  // read first because ForgetNode frees the record.
  while (SPtrListEntry<SSceneNodeEntry>* recordEntry = layer->m_Nodes.GetHead()) {
    ISceneNode* node = recordEntry->m_pValue->m_pNodeEntry->m_pValue;
    ForgetNode(layer, recordEntry);
    delete node;
  }
  // Groups go after the nodes, so any members still left in them belong to other layers;
  // DeleteGroup handles those.
  while (SPtrListEntry<SSceneGroupListEntry>* groupEntry = layer->m_Groups.GetHead()) {
    DeleteGroup(groupEntry->m_pValue);
    // DeleteGroup frees the group but not this layer's entry pointing to it, so the entry is
    // removed here.
    layer->m_Groups.Remove(groupEntry);
  }
}

void CSceneManager::DeleteLayer(const char* name) {
  SSceneLayer* layer = FindLayer(name);
  if (!layer) return;
  ClearLayer(layer);
  SSceneLayer* defaultLayer = FindLayer(m_szDefault.GetText());
  // The default layer stays registered after being cleared, so there is always a layer to fall
  // back to.
  if (layer == defaultLayer) return;
  // Reset before the removal, so the current pointer never refers to a removed layer.
  if (layer == m_pCurrentLayer) m_pCurrentLayer = defaultLayer;
  m_Layers.RemoveValue(layer);
}

void CSceneManager::AddGroupBefore(const char* name, const char* referenceName) {
  SSceneGroupListEntry* reference = RequireGroup(referenceName);
  // The reference group is required even when the name already exists, so a missing reference is
  // fatal either way.
  if (!m_GroupTable.FindValue(name)) m_pCurrentLayer->m_Groups.PushBack(NewGroup(name, reference, nullptr));
}

void CSceneManager::AddGroupAfter(const char* name, const char* referenceName) {
  SSceneGroupListEntry* reference = RequireGroup(referenceName);
  if (!m_GroupTable.FindValue(name)) m_pCurrentLayer->m_Groups.PushBack(NewGroup(name, nullptr, reference));
}

void CSceneManager::SetGroupVisible(const char* name, bool enabled) {
  // Stored as 1 or 0; BuildDrawList only tests it for non-zero.
  RequireGroup(name)->m_pValue->m_bEnabled = enabled ? 1 : 0;
}

void CSceneManager::SetGroupBeyondFrame(const char* name, bool beyond) {
  RequireGroup(name)->m_pValue->m_bBeyondFrame = beyond;
}

int32_t CSceneManager::AddNode(ISceneNode* node, const char* groupName) {
  // The group is looked up before the null check, so an unknown group is fatal even for a null
  // node.
  SSceneGroup* group = RequireGroup(groupName)->m_pValue;
  if (!node) return -1;
  SSceneNodeListEntry* nodeEntry = m_Nodes.PushBack(node);
  SSceneMemberEntry* member = group->m_Members.PushBack(nodeEntry);
  // The count after the push, minus one: 0 for a group's first node. Nothing in this file updates
  // the stored index when other members move or leave.
  const int32_t index = static_cast<int32_t>(group->m_Members.GetCount()) - 1;
  // The record keeps the group by name, so later steps find the group again through the table.
  m_pCurrentLayer->m_Nodes.PushBack(new SSceneNodeEntry{nodeEntry, group->m_szName, member, index});
  return index;
}

void CSceneManager::SetNodeIndex(int32_t index, const char* groupName, ISceneNode* node) {
  SSceneGroup* group = FindGroup(groupName);
  SSceneMemberEntry* member = group ? FindMember(*group, node) : nullptr;
  if (!member) return;
  CPtrList<SSceneNodeListEntry>& members = group->m_Members;
  const int32_t count = static_cast<int32_t>(members.GetCount());
  if (index >= count) {
    members.Unlink(member);
    members.Relink(member, nullptr);
    return;
  }
  SSceneMemberEntry* target = members.GetHead();
  // Walks index steps from the head; a negative index leaves the target at the head. With A B C D,
  // moving B to index 3 finds D and gives A C B D, while index 2 finds C, B's successor, and
  // leaves the order as it is.
  for (int32_t position = 0; position < index; ++position) target = target->m_pNext;
  // Relinking a member before itself or before its own successor would not change the order, so
  // both cases return early.
  if (target == member || member->m_pNext == target) return;
  members.Unlink(member);
  members.Relink(member, target);
}

int32_t CSceneManager::RemoveNode(ISceneNode* node) {
  if (!node) return -1;
  int32_t position = -1;
  SSceneLayer* layer = nullptr;
  // The record is searched across every layer, not only the current one.
  if (SPtrListEntry<SSceneNodeEntry>* recordEntry = FindNodeRecord(node, &layer)) {
    const SSceneNodeEntry& record = *recordEntry->m_pValue;
    // The position is measured before ForgetNode unlinks the member. A record with no member entry
    // keeps -1.
    if (record.m_pMemberEntry) position = PositionOf(*FindGroup(record.m_szGroupName.GetText()), record.m_pMemberEntry);
    ForgetNode(layer, recordEntry);
  }
  // The node is deleted even when it was never registered, so the caller must not use it
  // afterwards.
  delete node;
  return position;
}

void CSceneManager::ReserveDrawList() {
  // The reservation only grows; when the capacity already covers every node, nothing is freed.
  if (m_Nodes.GetCount() <= m_DrawList.GetCapacity()) return;
  m_DrawList.Free();
  m_DrawList.Reserve(m_Nodes.GetCount());
  // The flags vector gets the same room, so push_back in BuildDrawList does not reallocate.
  m_DrawBeyondFrame.reserve(m_Nodes.GetCount());
}

void CSceneManager::FreeDrawList() {
  m_DrawList.Free();
  // Swapping with an empty vector gives up its storage, which clear alone would keep.
  std::vector<bool>().swap(m_DrawBeyondFrame);
}

void CSceneManager::BuildDrawList() {
  m_DrawList.Clear();
  m_DrawBeyondFrame.clear();
  for (const SSceneGroup* group : m_Groups) {
    // A disabled group skips all its members. Within an enabled group only the shown flag counts;
    // the visible flag does not.
    if (!group->m_bEnabled) continue;
    for (SSceneNodeListEntry* member : group->m_Members) {
      if (!(member->m_pValue->m_nFlags & SCENE_NODE_SHOWN)) continue;
      m_DrawList.PushBack(member->m_pValue);
      // One flag per pushed node keeps both arrays the same length and aligned index by index for
      // Render.
      m_DrawBeyondFrame.push_back(group->m_bBeyondFrame);
    }
  }
}

void CSceneManager::Render() {
  BuildDrawList();
  // Frames begin with the depth test the other way round; materials that turn depth testing
  // on without choosing a function (and a glow drawing its node ahead) draw with this one.
  SetDepthFunc(Platform::Gfx::CMP_LESSEQUAL);
  // Every drawn node's Prepare runs before any node starts its first pass.
  for (ISceneNode* node : m_DrawList) node->GetMaterial()->Prepare(node);
  // The state starts as not beyond and is switched only when it differs from the previous node's.
  // For example, the flags 0 0 1 1 0 cause two switches.
  bool beyond = false;
  for (uint32_t i = 0; i < m_DrawList.GetCount(); ++i) {
    if (m_DrawBeyondFrame[i] != beyond) {
      beyond = m_DrawBeyondFrame[i];
      SetDrawBeyondFrame(beyond);
    }
    ISceneNode* node = m_DrawList[i];
    ISceneMaterial* material = node->GetMaterial();
    // The pass count is read from the material; a count of 0 or less draws nothing for that node.
    for (int32_t pass = 0; pass < material->m_nPassCount; ++pass) {
      material->SetupPass(pass, node);
      material->DrawNode(pass, node);
      material->FinishPass(pass, node);
    }
  }
  // Switches back when the last drawn node was beyond the frame, so the frame ends inside it.
  if (beyond) SetDrawBeyondFrame(false);
}

SSceneGroup* CSceneManager::FindGroup(const char* name) const {
  SSceneGroupListEntry* entry = m_GroupTable.FindValue(name);
  return entry ? entry->m_pValue : nullptr;
}

SSceneLayer* CSceneManager::FindLayer(const char* name) const { return m_Layers.FindValue(name); }

SSceneGroupListEntry* CSceneManager::RequireGroup(const char* name) const {
  SSceneGroupListEntry* entry = m_GroupTable.FindValue(name);
  if (!entry) FATAL("Scene group \"%s\" not found", name);
  return entry;
}

SSceneGroupListEntry* CSceneManager::NewGroup(const char* name, SSceneGroupListEntry* before,
                                              SSceneGroupListEntry* after) {
  SSceneGroup* group = new SSceneGroup();
  group->m_szName = name;
  group->m_bEnabled = 1;
  // A before entry takes precedence over an after entry. With neither, the group goes last; here
  // only the constructor's Default group is made that way.
  SSceneGroupListEntry* entry = before  ? m_Groups.InsertBefore(before, group)
                                : after ? m_Groups.InsertAfter(after, group)
                                        : m_Groups.PushBack(group);
  // The table maps the name to the group-list entry, which gives both the group and its place in
  // the draw order.
  m_GroupTable.Insert(group->m_szName.GetText(), entry);
  return entry;
}

void CSceneManager::DeleteGroup(SSceneGroupListEntry* groupEntry) {
  SSceneGroup* group = groupEntry->m_pValue;
  // Members left now belong to other layers: they stay with their layers, undrawn.
  if (group->m_Members.GetCount() > 0) {
    for (auto& layerEntry : m_Layers) {
      for (SSceneNodeEntry* record : layerEntry.m_pValue->m_Nodes) {
        // Records are matched by looking up their group name while the group is still in the
        // table, which is why the table removal comes after this scan.
        if (!record->m_pMemberEntry || m_GroupTable.FindValue(record->m_szGroupName.GetText()) != groupEntry) continue;
        // Clearing both fields marks the record as groupless; ForgetNode and RemoveNode test for
        // that before they touch a group.
        record->m_pMemberEntry = nullptr;
        record->m_szGroupName.Clear();
      }
    }
  }
  m_GroupTable.Remove(group->m_szName.GetText());
  m_Groups.Remove(groupEntry);
  delete group;
}

SPtrListEntry<SSceneNodeEntry>* CSceneManager::FindNodeRecord(const ISceneNode* node, SSceneLayer** layer) const {
  for (auto& layerEntry : m_Layers) {
    for (SPtrListEntry<SSceneNodeEntry>* entry = layerEntry.m_pValue->m_Nodes.GetHead(); entry;
         entry = entry->m_pNext) {
      // Records are matched through their node-list entry. The first match in any layer wins, and
      // *layer is written only on a match.
      if (entry->m_pValue->m_pNodeEntry->m_pValue != node) continue;
      *layer = layerEntry.m_pValue;
      return entry;
    }
  }
  return nullptr;
}

void CSceneManager::ForgetNode(SSceneLayer* layer, SPtrListEntry<SSceneNodeEntry>* recordEntry) {
  SSceneNodeEntry* record = recordEntry->m_pValue;
  // Groupless records skip this step; otherwise the group must still be in the table under the
  // stored name.
  if (record->m_pMemberEntry) FindGroup(record->m_szGroupName.GetText())->m_Members.Remove(record->m_pMemberEntry);
  m_Nodes.Remove(record->m_pNodeEntry);
  layer->m_Nodes.Remove(recordEntry);
  // The record is freed last, because its fields are read by the steps above.
  delete record;
}

}  // namespace Kestrom
