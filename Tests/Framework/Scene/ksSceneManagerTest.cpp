/*
 * Tests how the scene manager orders groups and nodes, which nodes it puts in the draw list, and
 * how it removes and deletes nodes and layers. A fixture holds one manager and a log that each
 * CLoggingNode appends "~name" to when destroyed, so tests read the log to see which nodes the
 * manager deleted. Helpers read the group order, one group's members and a freshly built draw
 * list. Group and layer names match without regard to case, as the lower-case calls throughout
 * show.
 */
#include "Framework/Scene/ksSceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tests/Framework/Scene/SceneTestNodes.h"

using Kestrom::CSceneManager;
using Kestrom::ISceneNode;
using Kestrom::SSceneGroup;
using Strings = std::vector<std::string>;

namespace {

// Group names in the manager's order, which is also the order the draw list takes them in.
Strings GroupOrder(const CSceneManager& manager) {
  Strings names;
  for (const SSceneGroup* group : manager.GetGroups()) names.push_back(group->m_szName.GetText());
  return names;
}

// FindGroup is dereferenced unchecked, so the group must exist; each member entry reaches its node
// through m_pValue.
Strings Members(const CSceneManager& manager, const char* group) {
  Strings names;
  for (const auto* entry : manager.FindGroup(group)->m_Members) names.push_back(entry->m_pValue->m_szName.GetText());
  return names;
}

// Rebuilds the list first, so the names reflect the current flags, groups and order rather than an
// earlier build.
Strings Drawn(CSceneManager& manager) {
  manager.BuildDrawList();
  Strings names;
  for (const ISceneNode* node : manager.GetDrawList()) names.push_back(node->m_szName.GetText());
  return names;
}

class SceneManagerTest : public ::testing::Test {
 protected:
  // The manager takes the node and deletes it later, as the log entries show; nodes go to
  // "Default" unless another group is named.
  ISceneNode* Add(const char* name, const char* group = "Default") {
    ISceneNode* node = new CLoggingNode(name, &m_Log);
    m_Manager.AddNode(node, group);
    return node;
  }

  // Declared before the manager so it is destroyed after it: the nodes the manager deletes on
  // destruction still have a log to write to.
  Strings m_Log;
  CSceneManager m_Manager;
};

}  // namespace

// A new manager already has three groups. Adding a group whose name exists, in any case, is
// ignored rather than duplicated.
TEST_F(SceneManagerTest, GroupsDrawInTheirOrderAndAGroupIsAddedOnce) {
  EXPECT_EQ(GroupOrder(m_Manager), (Strings{"Default", "SystemInfo", "DebugInfo"}));
  m_Manager.AddGroupAfter("X", "Default");
  EXPECT_EQ(GroupOrder(m_Manager), (Strings{"Default", "X", "SystemInfo", "DebugInfo"}));
  m_Manager.AddGroupAfter("X", "Default");
  m_Manager.AddGroupBefore("x", "DebugInfo");
  EXPECT_EQ(GroupOrder(m_Manager), (Strings{"Default", "X", "SystemInfo", "DebugInfo"}));
  // "default" finds the "Default" group, so "First" goes in front of it.
  m_Manager.AddGroupBefore("First", "default");
  EXPECT_EQ(GroupOrder(m_Manager), (Strings{"First", "Default", "X", "SystemInfo", "DebugInfo"}));

  Add("a", "DebugInfo");
  Add("b", "X");
  Add("c", "first");
  Add("d", "Default");
  // The draw order follows the group order, not the order of adding: c in First, d in Default, b
  // in X, a in DebugInfo.
  EXPECT_EQ(Drawn(m_Manager), (Strings{"c", "d", "b", "a"}));
}

TEST_F(SceneManagerTest, ShownNodesOfEnabledGroupsAreDrawn) {
  m_Manager.AddGroupAfter("Off", "Default");
  const struct {
    const char* name;
    const char* group;
    uint32_t flags;
  } kNodes[] = {
      {"all", "Default", 7},        {"hidden", "Default", 5}, {"visible only", "Default", 1},
      {"shown only", "Default", 2}, {"none", "Default", 0},   {"in a disabled group", "Off", 7},
  };
  // Only the value-2 bit decides drawing: "all" (7) and "shown only" (2) are drawn, while "hidden"
  // (5), "visible only" (1) and "none" (0) are not.
  for (const auto& n : kNodes) Add(n.name, n.group)->m_nFlags = n.flags;
  // The disabled group's node is skipped even with all flags set; re-enabling it at the next call
  // puts it after Default's nodes, as Off follows Default.
  m_Manager.SetGroupVisible("off", false);
  EXPECT_EQ(Drawn(m_Manager), (Strings{"all", "shown only"}));
  m_Manager.SetGroupVisible("Off", true);
  EXPECT_EQ(Drawn(m_Manager), (Strings{"all", "shown only", "in a disabled group"}));
}

// AddNode returns the node's index within its own group: a is 0 in G, b is 0 in Default, c is 1 in
// G. GetNodeCount counts across groups.
TEST_F(SceneManagerTest, AddNodeGivesTheIndexInTheGroup) {
  m_Manager.AddGroupAfter("G", "Default");
  EXPECT_EQ(m_Manager.AddNode(new CLoggingNode("a", &m_Log), "G"), 0);
  EXPECT_EQ(m_Manager.AddNode(new CLoggingNode("b", &m_Log), "Default"), 0);
  EXPECT_EQ(m_Manager.AddNode(new CLoggingNode("c", &m_Log), "g"), 1);
  EXPECT_EQ(m_Manager.GetNodeCount(), 3u);
}

// The index names the member currently at that slot, counted with the moved node still in place,
// and the node is put before it. So B to 2 stays put (before C), A to 3 gives B C A D (before D),
// and D to 3 is unchanged. Indices past the end put the node last, and negative ones put it first.
TEST_F(SceneManagerTest, SetNodeIndexMovesWithinTheGroup) {
  const struct {
    const char* node;
    int32_t index;
    Strings order;
  } kCases[] = {
      {"D", 1, {"A", "D", "B", "C"}},  {"D", 4, {"A", "B", "C", "D"}},  {"D", 99, {"A", "B", "C", "D"}},
      {"D", -3, {"D", "A", "B", "C"}}, {"B", 1, {"A", "B", "C", "D"}},  {"B", 2, {"A", "B", "C", "D"}},
      {"A", 2, {"B", "A", "C", "D"}},  {"A", 3, {"B", "C", "A", "D"}},  {"C", 0, {"C", "A", "B", "D"}},
      {"A", 0, {"A", "B", "C", "D"}},  {"A", -1, {"A", "B", "C", "D"}}, {"D", 3, {"A", "B", "C", "D"}},
  };
  // A fresh manager for each case, so no case sees another's reordering.
  for (const auto& c : kCases) {
    CSceneManager manager;
    ISceneNode* nodes[4];
    for (int i = 0; i < 4; ++i) {
      const char name[2] = {char('A' + i), 0};
      // No log: these deletions are not checked.
      nodes[i] = new CLoggingNode(name, nullptr);
      manager.AddNode(nodes[i], "Default");
    }
    // The letter picks the node: 'D' - 'A' is 3.
    manager.SetNodeIndex(c.index, "Default", nodes[c.node[0] - 'A']);
    EXPECT_EQ(Members(manager, "Default"), c.order) << c.node << " to " << c.index;
    // The draw list must come out in the same order as the membership.
    EXPECT_EQ(Drawn(manager), c.order) << c.node << " to " << c.index;
  }
}

// A node that is not in the named group, or a group name that does not exist, leaves everything
// unchanged without the fatal exit AddNode gives for a missing group.
TEST_F(SceneManagerTest, SetNodeIndexLeavesNodesOfOtherGroupsAndMissingGroupsAlone) {
  m_Manager.AddGroupAfter("G", "Default");
  Add("a");
  Add("b");
  ISceneNode* elsewhere = Add("c", "G");
  m_Manager.SetNodeIndex(0, "Default", elsewhere);
  m_Manager.SetNodeIndex(0, "Nowhere", elsewhere);
  EXPECT_EQ(Members(m_Manager, "Default"), (Strings{"a", "b"}));
  EXPECT_EQ(Members(m_Manager, "G"), (Strings{"c"}));
}

// RemoveNode returns the node's position at the time of removal and deletes it at once. After c
// moves to the front, a sits at 1; once a is gone, c is at 0.
TEST_F(SceneManagerTest, RemoveNodeGivesTheCurrentPositionAndDeletesTheNode) {
  ISceneNode* a = Add("a");
  Add("b");
  ISceneNode* c = Add("c");
  m_Manager.SetNodeIndex(0, "Default", c);  // c, a, b
  EXPECT_EQ(m_Manager.RemoveNode(a), 1);
  EXPECT_EQ(m_Log, Strings{"~a"});
  EXPECT_EQ(m_Manager.RemoveNode(c), 0);
  EXPECT_EQ(Drawn(m_Manager), Strings{"b"});
  EXPECT_EQ(m_Manager.GetNodeCount(), 1u);

  // A node the manager never held gives -1, yet the log on the next line shows it was deleted all
  // the same.
  EXPECT_EQ(m_Manager.RemoveNode(new CLoggingNode("stranger", &m_Log)), -1);
  EXPECT_EQ(m_Log, (Strings{"~a", "~c", "~stranger"}));
  EXPECT_EQ(m_Manager.RemoveNode(nullptr), -1);
  EXPECT_EQ(m_Manager.GetNodeCount(), 1u);
}

// Groups and nodes belong to the layer that was current when they were made. Deleting "State"
// deletes its group StateGroup and both its nodes, including the one it put in Base's group, and
// leaves other layers' nodes and the current layer alone.
TEST_F(SceneManagerTest, DeleteLayerTakesExactlyItsNodesAndGroups) {
  m_Manager.AddGroupAfter("Base", "Default");
  Add("base node", "Base");
  m_Manager.CreateLayer("State");
  m_Manager.SetCurrentLayer("state");
  m_Manager.AddGroupAfter("StateGroup", "Base");
  Add("state node", "StateGroup");
  Add("state node in Base", "Base");
  m_Manager.CreateLayer("Other");
  m_Manager.SetCurrentLayer("Other");
  Add("other node", "Default");

  m_Manager.DeleteLayer("State");
  EXPECT_EQ(GroupOrder(m_Manager), (Strings{"Default", "Base", "SystemInfo", "DebugInfo"}));
  // "other node" is in Default and "base node" in Base, which follows Default.
  EXPECT_EQ(Drawn(m_Manager), (Strings{"other node", "base node"}));
  EXPECT_EQ(m_Log, (Strings{"~state node", "~state node in Base"}));
  EXPECT_EQ(m_Manager.FindLayer("State"), nullptr);
  EXPECT_EQ(m_Manager.GetCurrentLayer(), m_Manager.FindLayer("Other"));
  EXPECT_EQ(m_Manager.GetNodeCount(), 2u);

  // A missing layer is let be.
  m_Manager.ClearLayer("State");
  // Clearing or deleting a layer that no longer exists does nothing, unlike SetCurrentLayer with a
  // missing name, which is fatal.
  m_Manager.DeleteLayer("State");
  EXPECT_EQ(m_Manager.GetNodeCount(), 2u);
}

// Deleting Owner takes its Shared group and its node. The guest's two nodes survive (count 2) but
// are in no group, so they are not drawn.
TEST_F(SceneManagerTest, ANodeLeftInAGroupOfADeletedLayerIsUndrawnAndRemovable) {
  m_Manager.CreateLayer("Owner");
  m_Manager.SetCurrentLayer("Owner");
  m_Manager.AddGroupAfter("Shared", "Default");
  Add("owner's", "Shared");
  m_Manager.CreateLayer("Guest");
  m_Manager.SetCurrentLayer("Guest");
  Add("guest's first", "Shared");
  ISceneNode* second = Add("guest's second", "Shared");

  m_Manager.DeleteLayer("Owner");
  EXPECT_EQ(m_Manager.FindGroup("Shared"), nullptr);
  EXPECT_EQ(Drawn(m_Manager), Strings{});
  EXPECT_EQ(m_Manager.GetNodeCount(), 2u);
  // A group of the same name made again starts empty.
  m_Manager.AddGroupAfter("Shared", "Default");
  Add("new", "Shared");
  EXPECT_EQ(Drawn(m_Manager), Strings{"new"});

  // second is in no group, so there is no position to return, but it is still deleted here. That
  // is why "~guest's second" comes before "~guest's first" in the log.
  EXPECT_EQ(m_Manager.RemoveNode(second), -1);
  m_Manager.DeleteLayer("Guest");
  EXPECT_EQ(m_Log, (Strings{"~owner's", "~guest's second", "~guest's first", "~new"}));
  EXPECT_EQ(m_Manager.GetNodeCount(), 0u);
}

// Deleting the current layer makes "Default" current again. The Default layer itself is never
// removed: deleting it only deletes its nodes and groups.
TEST_F(SceneManagerTest, DeletingTheCurrentLayerMakesDefaultCurrentAndDefaultIsOnlyCleared) {
  m_Manager.CreateLayer("State");
  m_Manager.SetCurrentLayer("State");
  m_Manager.DeleteLayer("State");
  EXPECT_EQ(m_Manager.GetCurrentLayer(), m_Manager.FindLayer("Default"));
  Add("lands in Default");
  EXPECT_EQ(m_Manager.FindLayer("Default")->m_Nodes.GetCount(), 1u);

  m_Manager.DeleteLayer("Default");
  EXPECT_EQ(m_Log, Strings{"~lands in Default"});
  EXPECT_EQ(m_Manager.GetCurrentLayer(), m_Manager.FindLayer("Default"));
  // The groups "Default" made went with it; the "Default" group belongs to no layer.
  EXPECT_EQ(GroupOrder(m_Manager), Strings{"Default"});
  Add("again");
  EXPECT_EQ(Drawn(m_Manager), Strings{"again"});
}

// ReserveDrawList sets the capacity to exactly the node count, 40, so building with those 40 does
// not grow it. A 41st node is still appended, with the list growing to hold it. FreeDrawList drops
// both capacity and count to 0.
TEST_F(SceneManagerTest, TheDrawListIsReservedForEveryNodeAndStillGrowsForLaterOnes) {
  for (int i = 0; i < 40; ++i) Add(std::to_string(i).c_str());
  m_Manager.ReserveDrawList();
  EXPECT_EQ(m_Manager.GetDrawList().GetCapacity(), 40u);
  EXPECT_EQ(Drawn(m_Manager).size(), 40u);
  EXPECT_EQ(m_Manager.GetDrawList().GetCapacity(), 40u);
  Add("late");
  EXPECT_EQ(Drawn(m_Manager).back(), "late");
  EXPECT_GE(m_Manager.GetDrawList().GetCapacity(), 41u);
  m_Manager.FreeDrawList();
  EXPECT_EQ(m_Manager.GetDrawList().GetCapacity(), 0u);
  EXPECT_EQ(m_Manager.GetDrawList().GetCount(), 0u);
}

// Destroying the manager deletes the nodes of every layer and group, here a and then b.
TEST_F(SceneManagerTest, TheManagerDeletesTheNodesItHolds) {
  {
    CSceneManager manager;
    manager.CreateLayer("L");
    manager.SetCurrentLayer("L");
    manager.AddGroupAfter("G", "Default");
    manager.AddNode(new CLoggingNode("a", &m_Log), "G");
    manager.AddNode(new CLoggingNode("b", &m_Log), "Default");
  }
  EXPECT_EQ(m_Log, (Strings{"~a", "~b"}));
}

// Missing names are fatal in these calls: the group in AddNode and SetGroupVisible, the anchor
// group in AddGroupBefore and AddGroupAfter, and the layer in SetCurrentLayer. Each exits with
// code 1 and a message led by the source file name and line.
TEST(SceneManagerDeathTest, MissingGroupsAndLayersAreFatal) {
  const struct {
    void (*call)(CSceneManager&);
    const char* message;
  } kCases[] = {
      {[](CSceneManager& m) { m.AddNode(new CLoggingNode("n", nullptr), "Nowhere"); },
       "Scene group \"Nowhere\" not found"},
      {[](CSceneManager& m) { m.SetGroupVisible("Nowhere", false); }, "Scene group \"Nowhere\" not found"},
      {[](CSceneManager& m) { m.AddGroupBefore("New", "Nowhere"); }, "Scene group \"Nowhere\" not found"},
      {[](CSceneManager& m) { m.AddGroupAfter("Default", "Nowhere"); }, "Scene group \"Nowhere\" not found"},
      {[](CSceneManager& m) { m.SetCurrentLayer("Nowhere"); }, "Scene layer \"Nowhere\" not found"},
  };
  for (const auto& c : kCases) {
    // Each case runs in its own child process with a new manager, so one exit does not end the
    // others.
    EXPECT_EXIT(
        {
          CSceneManager manager;
          c.call(manager);
        },
        testing::ExitedWithCode(1), std::string("ksSceneManager\\.cpp\\([0-9]+\\): ") + c.message);
  }
}
