// Path-graph files read into both graph kinds: the storage modes, the edge lists, the cursors,
// and damaged files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Fulcra/World/AStar/CDynamicGraph.h"
#include "Fulcra/World/AStar/CStaticGraph.h"
#include "Support/PatchedBytes.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/AgrWriter.h"

using namespace AStar;

namespace {

// Reads path-graph files made by WriteAGR into CStaticGraph and CDynamicGraph, running every typed
// test once per kind. Each test writes the four-node Diamond in one storage mode, may patch its
// bytes, and mounts them at kPath, loose or packed, before calling the graph's own Load. The
// checks cover modes 1 and 2 (which the damaged-file test calls lists and tables) reading back the
// same graph, and mode 0 with no records. They also cover a moved data offset, failed loads, and
// the node and edge cursors. Damaged counts or offsets must end the process with exit code 1.
const char* const kPath = "Graphs/Test.agr";

// Four nodes; edges sorted by source, so that both modes number them alike. Node 3 has no
// edges out, node 0 none in.
SAgrFile Diamond(uint32_t mode) {
  SAgrFile file;
  file.mode = mode;
  file.blockA = {1, 2, 3};
  file.blockB = {9};
  // Each node is {position, flags, weight}; node 1 sits at (1, 1, 0) with flags 4 and weight 2,
  // which the first test reads back.
  file.nodes = {{{0, 0, 0}, 0, 1}, {{1, 1, 0}, 4, 2}, {{1, -1, 0}, 0, 0.5f}, {{2, 0, 3}, 8, 1}};
  // Each edge is {source, target, parameter A, parameter B, cost}, with ids in list order, so node
  // 1 is reached by edges 0 (from node 0) and 3 (from node 2), and node 3 by edges 2 and 4.
  file.edges = {{0, 1, 0.5f, 0.25f, 2}, {0, 2, 0, 0, 3}, {1, 3, 0, 0, 1}, {2, 1, 0, 0, 1}, {2, 3, 1, 1, 7}};
  return file;
}

// Keeps the ids in the order given, so comparisons against these vectors check list order as well
// as membership.
std::vector<int32_t> Ids(const std::vector<IEdge*>& edges) {
  std::vector<int32_t> ids;
  for (const IEdge* edge : edges) ids.push_back(edge->GetId());
  return ids;
}

// Walks a node's outgoing edges by index up to GetEdgeCount; an index past the end is checked
// separately and gives null.
std::vector<IEdge*> Outgoing(const INode& node) {
  std::vector<IEdge*> edges;
  for (uint32_t i = 0; i < node.GetEdgeCount(); ++i) edges.push_back(node.GetEdge(i));
  return edges;
}

// The same walk over the incoming list, through GetIncomingCount and GetIncomingEdge.
std::vector<IEdge*> Incoming(const INode& node) {
  std::vector<IEdge*> edges;
  for (uint32_t i = 0; i < node.GetIncomingCount(); ++i) edges.push_back(node.GetIncomingEdge(i));
  return edges;
}

template <typename Graph>
class GraphTest : public testing::Test {
 protected:
  // Puts the bytes at the single path kPath, loose or packed, mounts the folder and returns the
  // graph's own Load result.
  bool Load(IGraph& graph, const std::vector<uint8_t>& bytes, bool packed = false) {
    m_Folder.AddAndMount(kPath, bytes, packed);
    return graph.Load(kPath);
  }

  CVfsFolder m_Folder;
};

using GraphKinds = testing::Types<CStaticGraph, CDynamicGraph>;
// Every typed test below runs once for CStaticGraph and once for CDynamicGraph.
TYPED_TEST_SUITE(GraphTest, GraphKinds);

template <typename Graph>
using GraphDeathTest = GraphTest<Graph>;
// The death tests take the same two kinds under a name ending in DeathTest, which gtest runs
// before the other suites.
TYPED_TEST_SUITE(GraphDeathTest, GraphKinds);

}  // namespace

TYPED_TEST(GraphTest, BothModesGiveTheSameGraphWithListsInEdgeOrder) {
  // Four runs per kind: both record modes, each loose and packed, must give the same nodes, edges
  // and lists.
  for (uint32_t mode : {1u, 2u}) {
    for (bool packed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << (packed ? " packed" : " loose"));
      TypeParam graph;
      ASSERT_TRUE(this->Load(graph, WriteAGR(Diamond(mode)), packed));
      EXPECT_EQ(graph.GetBlockA(), std::vector<uint8_t>({1, 2, 3}));
      EXPECT_EQ(graph.GetBlockB(), std::vector<uint8_t>({9}));
      ASSERT_EQ(graph.GetNodeCount(), 4u);
      ASSERT_EQ(graph.GetEdgeCount(), 5u);
      const INode& node1 = *graph.GetNode(1);
      EXPECT_EQ(node1.GetId(), 1);
      EXPECT_EQ(node1.GetFlags(), 4u);
      EXPECT_EQ(node1.GetWeight(), 2.0f);
      EXPECT_EQ(node1.GetPosition().x, 1.0f);
      EXPECT_EQ(node1.GetPosition().y, 1.0f);
      EXPECT_EQ(graph.GetNode(3)->GetPosition().z, 3.0f);
      const IEdge& edge0 = *graph.GetEdge(0);
      EXPECT_EQ(edge0.GetSource(), graph.GetNode(0));
      EXPECT_EQ(edge0.GetTarget(), graph.GetNode(1));
      EXPECT_EQ(edge0.GetParamA(), 0.5f);
      EXPECT_EQ(edge0.GetParamB(), 0.25f);
      EXPECT_EQ(edge0.GetCost(), 2.0f);
      // Outgoing lists keep edge-id order: node 0 has edges 0 and 1, node 2 has 3 and 4.
      EXPECT_EQ(Ids(Outgoing(*graph.GetNode(0))), std::vector<int32_t>({0, 1}));
      EXPECT_EQ(Ids(Outgoing(*graph.GetNode(2))), std::vector<int32_t>({3, 4}));
      // Incoming lists are in edge-id order too, whatever the source: edge 0 from node 0 comes
      // before edge 3 from node 2.
      EXPECT_EQ(Ids(Incoming(*graph.GetNode(1))), std::vector<int32_t>({0, 3}));
      EXPECT_EQ(Ids(Incoming(*graph.GetNode(3))), std::vector<int32_t>({2, 4}));
      // Node 3 has no outgoing edges and node 0 no incoming ones, so both lists must be empty.
      EXPECT_TRUE(Outgoing(*graph.GetNode(3)).empty());
      EXPECT_TRUE(Incoming(*graph.GetNode(0)).empty());
      // Indices past the end give null: node 0 has two edges, the graph four nodes and five edges.
      EXPECT_EQ(graph.GetNode(0)->GetEdge(2), nullptr);
      EXPECT_EQ(graph.GetNode(4), nullptr);
      EXPECT_EQ(graph.GetEdge(5), nullptr);
    }
  }
}

TYPED_TEST(GraphTest, AModeWithoutRecordsGivesNodesAtTheOriginAndUnconnectedEdges) {
  // Mode 0 keeps both counts but carries no node or edge records, and block A reads back empty.
  // Each node therefore gets its index as id, the origin as position, weight 1 and no edges.
  SAgrFile file = Diamond(0);
  TypeParam graph;
  ASSERT_TRUE(this->Load(graph, WriteAGR(file)));
  ASSERT_EQ(graph.GetNodeCount(), 4u);
  ASSERT_EQ(graph.GetEdgeCount(), 5u);
  EXPECT_TRUE(graph.GetBlockA().empty());
  for (uint32_t i = 0; i < 4; ++i) {
    const INode& node = *graph.GetNode(i);
    EXPECT_EQ(node.GetId(), static_cast<int32_t>(i));
    EXPECT_EQ(node.GetPosition().x, 0.0f);
    EXPECT_EQ(node.GetWeight(), 1.0f);
    EXPECT_EQ(node.GetEdgeCount(), 0u);
  }
  // Edges likewise keep their index as id but have no source or target and a cost of 1.
  const IEdge& edge = *graph.GetEdge(4);
  EXPECT_EQ(edge.GetId(), 4);
  EXPECT_EQ(edge.GetSource(), nullptr);
  EXPECT_EQ(edge.GetTarget(), nullptr);
  EXPECT_EQ(edge.GetCost(), 1.0f);
}

TYPED_TEST(GraphTest, TheDataStartsAtItsOffset) {
  SAgrFile file = Diamond(2);
  // With the data offset at 100, the reader must look for records there; node 2's weight and node
  // 3's incoming list show they were found.
  file.dataOffset = 100;
  TypeParam graph;
  ASSERT_TRUE(this->Load(graph, WriteAGR(file)));
  EXPECT_EQ(graph.GetNode(2)->GetWeight(), 0.5f);
  EXPECT_EQ(Ids(Incoming(*graph.GetNode(3))), std::vector<int32_t>({2, 4}));
}

TYPED_TEST(GraphTest, AFileThatIsNoGraphLeavesTheGraphEmpty) {
  TypeParam graph;
  ASSERT_TRUE(this->Load(graph, WriteAGR(Diamond(1))));
  // A damaged copy is loaded into the graph that already holds the Diamond; changing byte 2 makes
  // the file fail as a graph.
  std::vector<uint8_t> bytes = WriteAGR(Diamond(1));
  bytes[2] = 'a';
  EXPECT_FALSE(this->Load(graph, bytes));
  // The failed load leaves the graph empty instead of keeping the earlier Diamond, and a missing
  // file does the same.
  EXPECT_TRUE(graph.IsEmpty());
  EXPECT_EQ(graph.GetEdgeCount(), 0u);
  EXPECT_FALSE(graph.Load("Graphs/Missing.agr"));
  EXPECT_TRUE(graph.IsEmpty());
  // The kind comes from the class and survives the failed loads.
  const int32_t kind = std::is_same_v<TypeParam, CStaticGraph> ? IGraph::kStaticKind : IGraph::kDynamicKind;
  EXPECT_EQ(graph.GetKind(), kind);
}

// Forwards and backwards through every item, then none at either end and after.
TYPED_TEST(GraphTest, TheCursorsWalkTheItemsAndEndInNone) {
  TypeParam graph;
  // Before any load, every cursor gives null.
  EXPECT_EQ(graph.FirstNode(), nullptr);
  EXPECT_EQ(graph.LastNode(), nullptr);
  EXPECT_EQ(graph.LastEdge(), nullptr);
  ASSERT_TRUE(this->Load(graph, WriteAGR(Diamond(2))));
  std::vector<int32_t> forwards, backwards;
  // FirstNode and LastNode restart the node cursor, and NextNode or PrevNode past either end keeps
  // returning null.
  for (INode* node = graph.FirstNode(); node; node = graph.NextNode()) forwards.push_back(node->GetId());
  EXPECT_EQ(graph.NextNode(), nullptr);
  for (INode* node = graph.LastNode(); node; node = graph.PrevNode()) backwards.push_back(node->GetId());
  EXPECT_EQ(graph.PrevNode(), nullptr);
  EXPECT_EQ(forwards, std::vector<int32_t>({0, 1, 2, 3}));
  EXPECT_EQ(backwards, std::vector<int32_t>({3, 2, 1, 0}));
  std::vector<int32_t> edges;
  // LastEdge restarts from the far end and FirstEdge restarts again, giving ids 4 to 0 and then 0
  // to 4.
  for (IEdge* edge = graph.LastEdge(); edge; edge = graph.PrevEdge()) edges.push_back(edge->GetId());
  for (IEdge* edge = graph.FirstEdge(); edge; edge = graph.NextEdge()) edges.push_back(edge->GetId());
  EXPECT_EQ(graph.NextEdge(), nullptr);
  EXPECT_EQ(edges, std::vector<int32_t>({4, 3, 2, 1, 0, 0, 1, 2, 3, 4}));
}

TYPED_TEST(GraphDeathTest, DamagedFilesAreFatal) {
  // Header fields by position: node count at 20 and edge count at 24; the cases below also patch a
  // block count at 32 and the data offset at 12.
  const size_t kNodeCountAt = 20, kEdgeCountAt = 24;
  // The sum, 68, is edge 0's target in mode 1; patching it to 4 names a node one past the last.
  const size_t kFirstTargetAt = 32 + 4 + 3 + 4 + 1 + 20 + 4;  // blocks, node 0's fields and count
  // From edge 0's target, the offset skips node 0's two 16-byte edge records, then node 1's 20
  // bytes of fields, its count and its one record, and then node 2's fields. That lands on node
  // 2's edge count. Setting it to 3 instead of 2 would give node 2 edges 3, 4 and 5, and edge 5 is
  // one past the graph's five.
  const size_t kThirdEdgeCountAt = kFirstTargetAt + 2 * 16 + 20 + 4 + 16 + 20;
  // In mode 2 this lands on edge 0's source; 0xFFFFFFFF is reported as node 4294967295.
  const size_t kFirstSourceAt = 32 + 4 + 3 + 4 * 20 + 4 + 1;
  const std::vector<uint8_t> lists = WriteAGR(Diamond(1)), tables = WriteAGR(Diamond(2));
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  } kCases[] = {
      {"edge records past E", PatchedU32(lists, kThirdEdgeCountAt, 3), "node 2 lists 3 edges past the 5 of the graph"},
      {"no such target", PatchedU32(lists, kFirstTargetAt, 4), "Test.agr: edge 0 joins node 4 of 4"},
      {"no such source", PatchedU32(tables, kFirstSourceAt, 0xFFFFFFFF), "edge 0 joins node 4294967295 of 4"},
      {"nodes past the end", PatchedU32(tables, kNodeCountAt, 100), "Test.agr: 100 nodes can't fit the"},
      {"edges past the end", PatchedU32(lists, kEdgeCountAt, 1000000), "Test.agr: 1000000 edges can't fit the"},
      {"block past the end", PatchedU32(tables, 32, 1000), "Test.agr: 1000 block byte records can't fit"},
      {"too many unread nodes", PatchedU32(WriteAGR(Diamond(0)), kNodeCountAt, (1u << 16) + 1),
       "Test.agr: 65537 nodes and 5 edges are more than a graph without records may hold"},
      {"cut in the header", std::vector<uint8_t>(lists.begin(), lists.begin() + 20), "End of file passed!"},
      {"data offset past the end", PatchedU32(tables, 12, 5000), "End of file passed!"},
  };
  // Each damaged copy is loaded into a fresh graph in a child process, which must exit with code 1
  // and print text matching the message as a regular expression.
  for (const auto& c : kCases) {
    TypeParam graph;
    EXPECT_EXIT(this->Load(graph, c.bytes), testing::ExitedWithCode(1), c.message) << c.what;
  }
}
