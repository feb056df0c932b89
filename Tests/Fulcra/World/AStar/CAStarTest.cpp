// Path search over graphs read from our own graph files: the path it keeps, blocked nodes,
// the order of equal totals, the path sums, and the cheapest cost against Dijkstra's search.
#include "Fulcra/World/AStar/CAStar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "Fulcra/World/AStar/CDynamicGraph.h"
#include "Fulcra/World/AStar/CStaticGraph.h"
#include "Support/GraphDijkstra.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/AgrWriter.h"

using namespace AStar;

namespace {

// This is the length of a unit diagonal, used as the edge cost in the mirrored-routes test.
const float kRoot2 = std::sqrt(2.0f);
const uint32_t kBlocked = 1;

// Each `Load` writes the graph under a new name, G0, G1 and so on, taken from how many graphs are
// already held. It mounts it as a loose file, loads it into a new graph of the asked kind, and
// keeps ownership in `m_Graphs`, so the reference returned stays valid until the test ends.
class CAStarTest : public testing::Test {
 protected:
  template <typename Graph = CStaticGraph>
  Graph& Load(const SAgrFile& file) {
    const std::string path = "Graphs/G" + std::to_string(m_Graphs.size()) + ".agr";
    m_Folder.AddAndMount(path, WriteAGR(file), false);
    auto graph = std::make_unique<Graph>();
    EXPECT_TRUE(graph->Load(path.c_str()));
    m_Graphs.push_back(std::move(graph));
    return static_cast<Graph&>(*m_Graphs.back());
  }

  CVfsFolder m_Folder;
  std::vector<std::unique_ptr<IGraph>> m_Graphs;
};

SAgrFile Graph(std::vector<SAgrNode> nodes, std::vector<SAgrEdge> edges) {
  SAgrFile file;
  file.nodes = std::move(nodes);
  file.edges = std::move(edges);
  return file;
}

SAgrNode At(float x, float y, float z = 0, uint32_t flags = 0) { return {{x, y, z}, flags, 1}; }

// 0 -> 1 -> 2 -> 3 along x, each edge costing 1.
SAgrFile Chain(uint32_t flagsOf2 = 0) {
  // Edges are given as source, target, two zeros, and cost. The path ids checked below show that
  // an edge's id is its index in this list.
  return Graph({At(0, 0), At(1, 0), At(2, 0, 0, flagsOf2), At(3, 0)},
               {{0, 1, 0, 0, 1}, {1, 2, 0, 0, 1}, {2, 3, 0, 0, 1}});
}

std::vector<int32_t> PathIds(const CAStar& search) {
  std::vector<int32_t> ids;
  for (const IEdge* edge : search.GetPath()) ids.push_back(edge->GetId());
  return ids;
}

// Unlike `GetPathCost`, this sums every edge, including the first.
float TotalCost(const CAStar& search) {
  float sum = 0;
  for (const IEdge* edge : search.GetPath()) sum += edge->GetCost();
  return sum;
}

}  // namespace

TEST_F(CAStarTest, AStartThatIsTheGoalSucceedsWithAnEmptyPath) {
  CStaticGraph& graph = Load(Chain());
  CAStar search(&graph);
  ASSERT_TRUE(search.FindPathByIndex(0, 3, 0, true));
  EXPECT_EQ(PathIds(search), std::vector<int32_t>({0, 1, 2}));
  // When start and goal are the same, the search succeeds with no edges.
  EXPECT_TRUE(search.FindPathByIndex(2, 2, 0, true));
  EXPECT_TRUE(search.GetPath().empty());
  // Edges are one-way, so the chain cannot be walked back.
  EXPECT_FALSE(search.FindPathByIndex(3, 0, 0, true)) << "no edge leads back";
  // Index 4 is past the last node, and the search fails.
  EXPECT_FALSE(search.FindPathByIndex(0, 4, 0, true)) << "no such node";
}

TEST_F(CAStarTest, APathStaysUntilTheNextSearchOrReset) {
  CStaticGraph& graph = Load(Chain());
  CAStar search(&graph);
  ASSERT_TRUE(search.FindPathByIndex(1, 3, 0, false));
  EXPECT_EQ(PathIds(search), std::vector<int32_t>({1, 2}));
  search.Reset();
  EXPECT_TRUE(search.GetPath().empty());
}

// Node 2 is blocked: a goal beyond it can't be reached, the blocked node itself only with strict
// clear.
TEST_F(CAStarTest, ABlockedGoalIsEnteredOnlyWithStrictClear) {
  CStaticGraph& graph = Load(Chain(kBlocked));
  CAStar search(&graph);
  // With the mask matching node 2's flag, the search cannot pass through node 2 to node 3.
  EXPECT_FALSE(search.FindPathByIndex(0, 3, kBlocked, false));
  // With the last argument false, the blocked node can still be the goal; with it true (two lines
  // down) it cannot.
  ASSERT_TRUE(search.FindPathByIndex(0, 2, kBlocked, false));
  EXPECT_EQ(PathIds(search), std::vector<int32_t>({0, 1}));
  EXPECT_FALSE(search.FindPathByIndex(0, 2, kBlocked, true));
  // Mask 2 shares no bit with flag 1, so node 2 is open.
  EXPECT_TRUE(search.FindPathByIndex(0, 3, 2, true)) << "another mask leaves it open";
  // A blocked start may be left when the last argument is false, but not when it is true.
  EXPECT_TRUE(search.FindPathByIndex(2, 3, kBlocked, false)) << "a blocked start still leaves";
  EXPECT_FALSE(search.FindPathByIndex(2, 3, kBlocked, true));
}

TEST_F(CAStarTest, ABlockedNodeIsWalkedAround) {
  // 0 -> 1 -> 3 is short but 1 is blocked; 0 -> 2 -> 3 goes round.
  CStaticGraph& graph = Load(Graph({At(0, 0), At(1, 0, 0, kBlocked), At(1, 5), At(2, 0)},
                                   {{0, 1, 0, 0, 1}, {0, 2, 0, 0, 5}, {1, 3, 0, 0, 1}, {2, 3, 0, 0, 5}}));
  CAStar search(&graph);
  ASSERT_TRUE(search.FindPathByIndex(0, 3, kBlocked, true));
  // Edge 1 (0→2) and edge 3 (2→3) cost 10, the only open route.
  EXPECT_EQ(PathIds(search), std::vector<int32_t>({1, 3}));
}

// Two routes of the same total through mirrored nodes: the node opened first is expanded first
// and its route is kept, whichever of the two it is.
TEST_F(CAStarTest, OfEqualTotalsTheEarlierOpenedIsExpandedFirst) {
  // Both middle nodes are √2 from the start and from the goal, and every edge costs √2, so both
  // routes total 2√2.
  const std::vector<SAgrNode> nodes = {At(0, 0), At(1, 1), At(1, -1), At(2, 0)};
  const SAgrEdge toUpper = {0, 1, 0, 0, kRoot2}, toLower = {0, 2, 0, 0, kRoot2};
  const SAgrEdge upperOn = {1, 3, 0, 0, kRoot2}, lowerOn = {2, 3, 0, 0, kRoot2};
  CAStar upperFirst(&Load(Graph(nodes, {toUpper, toLower, upperOn, lowerOn})));
  ASSERT_TRUE(upperFirst.FindPathByIndex(0, 3, 0, true));
  // The edge to the upper node is listed first, and the route kept is edge 0 then edge 2.
  EXPECT_EQ(PathIds(upperFirst), std::vector<int32_t>({0, 2}));
  CAStar lowerFirst(&Load(Graph(nodes, {toLower, toUpper, upperOn, lowerOn})));
  ASSERT_TRUE(lowerFirst.FindPathByIndex(0, 3, 0, true));
  // Here the edge to the lower node comes first, and the route kept is edges 0 and 3, through the
  // lower node.
  EXPECT_EQ(PathIds(lowerFirst), std::vector<int32_t>({0, 3}));
}

// Positions 2, 3 and 12 apart, costs 5, 7 and 11: the first edge of a path is never counted.
TEST_F(CAStarTest, PathSumsCountFromTheSecondEdge) {
  // Node positions are (0,0,0), (2,0,0), (2,3,0) and (2,3,12), so the edges are 2, 3 and 12 long.
  // Without the first edge, the length is 15, the squared length 9 + 144 = 153, and the cost 7 +
  // 11 = 18.
  CStaticGraph& graph =
      Load(Graph({At(0, 0), At(2, 0), At(2, 3), At(2, 3, 12)}, {{0, 1, 0, 0, 5}, {1, 2, 0, 0, 7}, {2, 3, 0, 0, 11}}));
  CAStar search(&graph);
  ASSERT_TRUE(search.FindPathByIndex(0, 1, 0, true));
  EXPECT_EQ(search.GetPath().size(), 1u);
  // A one-edge path has nothing past its first edge, so every sum is 0.
  EXPECT_EQ(search.GetPathLength(), 0.0f);
  EXPECT_EQ(search.GetPathSquaredLength(), 0.0f);
  EXPECT_EQ(search.GetPathCost(), 0.0f);
  ASSERT_TRUE(search.FindPathByIndex(0, 3, 0, true));
  EXPECT_EQ(search.GetPath().size(), 3u);
  EXPECT_FLOAT_EQ(search.GetPathLength(), 3 + 12);
  EXPECT_FLOAT_EQ(search.GetPathSquaredLength(), 9 + 144);
  EXPECT_FLOAT_EQ(search.GetPathCost(), 7 + 11);
}

// Random graphs whose edges cost at least their length, some nodes blocked: every search finds
// Dijkstra's cost, or fails where Dijkstra finds no path, in either graph kind.
TEST_F(CAStarTest, WhereCostsAreAtLeastTheLengthsTheCheapestPathIsFound) {
  // The fixed seed makes every run build the same graphs.
  std::mt19937 random(7);
  // Each edge costs between one and two times its straight-line length in x and y.
  std::uniform_real_distribution<float> coordinate(0, 10), extra(1, 2);
  for (int round = 0; round < 6; ++round) {
    SAgrFile file;
    // The flag is true for nodes 3, 10, 17, 24, 31 and 38, and true converts to 1, the blocked
    // bit.
    for (int i = 0; i < 40; ++i) file.nodes.push_back(At(coordinate(random), coordinate(random), 0, i % 7 == 3));
    for (uint32_t source = 0; source < 40; ++source) {
      for (int k = 0; k < 4; ++k) {
        // Targets are random, so self-loops and repeated edges can occur.
        const uint32_t target = random() % 40;
        const auto& p = file.nodes[source].position;
        const auto& q = file.nodes[target].position;
        const float length = std::hypot(q[0] - p[0], q[1] - p[1]);
        file.edges.push_back({source, target, 0, 0, length * extra(random)});
      }
    }
    // Odd rounds load a dynamic graph and even rounds a static one.
    IGraph& graph = round % 2 ? static_cast<IGraph&>(Load<CDynamicGraph>(file)) : Load<CStaticGraph>(file);
    CAStar search(&graph);
    int found = 0;
    for (uint32_t pair = 0; pair < 40; ++pair) {
      // 7 and 13 share no factor with 40, so over the 40 pairs the starts cover every node once,
      // and so do the goals.
      const uint32_t start = (pair * 7) % 40, goal = (pair * 13 + 5) % 40;
      // A blocked start or goal would be refused with the last argument true, so those pairs are
      // skipped.
      if (file.nodes[start].flags || file.nodes[goal].flags) continue;
      // The Dijkstra cost is not finite where no path exists, so `isfinite` gives the expected
      // success.
      const float expected = DijkstraCost(graph, start, goal, kBlocked);
      const bool reached = search.FindPathByIndex(start, goal, kBlocked, true);
      EXPECT_EQ(reached, std::isfinite(expected)) << start << " to " << goal;
      if (!reached) continue;
      ++found;
      // `TotalCost` counts the first edge too, matching a full path cost; the tolerance is
      // relative.
      EXPECT_NEAR(TotalCost(search), expected, expected * 1e-5f) << start << " to " << goal;
      for (const IEdge* edge : search.GetPath()) EXPECT_EQ(edge->GetTarget()->GetFlags() & kBlocked, 0u);
    }
    // More than ten successful searches each round make sure the cost checks actually ran.
    EXPECT_GT(found, 10);
  }
}
