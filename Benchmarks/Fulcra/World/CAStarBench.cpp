// Path search over a 128 x 128 grid graph (each node joined to its eight neighbours, edges
// costing their length), open and with walls whose nodes the mask blocks: the A* search
// against Dijkstra's search over a binary heap through the same graph interface, on the same
// 24 pairs of nodes. Both must find the same costs before they are timed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "BenchContent.h"
#include "Fulcra/World/AStar/CAStar.h"
#include "Fulcra/World/AStar/CStaticGraph.h"
#include "Tests/Support/GraphDijkstra.h"
#include "Tools/ContentBuilder/Writers/AgrWriter.h"

namespace {

const int kSide = 128;
const uint32_t kWall = 1;
const int kPairs = 24;

uint32_t At(int x, int y) { return static_cast<uint32_t>(y * kSide + x); }

// Walls run across the grid every 32 columns, each open at one end in turn.
bool IsWall(int x, int y) { return x % 32 == 16 && (x / 32 % 2 == 0 ? y < kSide - 4 : y >= 4); }

SAgrFile Grid(bool walls) {
  SAgrFile file;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x)
      file.nodes.push_back({{float(x), float(y), 0}, walls && IsWall(x, y) ? kWall : 0, 1});
  }
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= kSide || ny >= kSide) continue;
          file.edges.push_back({At(x, y), At(nx, ny), 0, 0, std::sqrt(float(dx * dx + dy * dy))});
        }
      }
    }
  }
  return file;
}

// Far apart, on open nodes.
std::vector<std::pair<uint32_t, uint32_t>> Pairs(bool walls) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> near(0, 20), far(kSide - 21, kSide - 1);
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  while (pairs.size() < kPairs) {
    const int x0 = near(random), y0 = random() % kSide, x1 = far(random), y1 = random() % kSide;
    if (walls && (IsWall(x0, y0) || IsWall(x1, y1))) continue;
    pairs.push_back(pairs.size() % 2 ? std::make_pair(At(x0, y0), At(x1, y1)) : std::make_pair(At(x1, y1), At(x0, y0)));
  }
  return pairs;
}

// The grid's graph, read back through the file system once for the run.
class CBenchGraph {
 public:
  explicit CBenchGraph(bool walls) : m_Content("astar-bench") {
    m_Content.Write("Grid.agr", WriteAGR(Grid(walls)));
    m_Graph.Load("Grid.agr");
  }

  AStar::CStaticGraph& Get() { return m_Graph; }

 private:
  CBenchContent m_Content;
  AStar::CStaticGraph m_Graph;
};

float PathCost(const AStar::CAStar& search) {
  float sum = 0;
  for (const AStar::IEdge* edge : search.GetPath()) sum += edge->GetCost();
  return sum;
}

bool SameCosts(AStar::CStaticGraph& graph, const std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
  AStar::CAStar search(&graph);
  for (const auto& [start, goal] : pairs) {
    const float expected = DijkstraCost(graph, start, goal, kWall);
    if (!search.FindPathByIndex(start, goal, kWall, true)) return false;
    if (std::fabs(PathCost(search) - expected) > expected * 1e-5f) return false;
  }
  return true;
}

void SearchAStar(benchmark::State& state, bool walls) {
  CBenchGraph graph(walls);
  const auto pairs = Pairs(walls);
  if (!SameCosts(graph.Get(), pairs)) state.SkipWithError("A* and Dijkstra disagree");
  AStar::CAStar search(&graph.Get());
  for (auto _ : state) {
    for (const auto& [start, goal] : pairs) benchmark::DoNotOptimize(search.FindPathByIndex(start, goal, kWall, true));
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
}

void SearchDijkstra(benchmark::State& state, bool walls) {
  CBenchGraph graph(walls);
  const auto pairs = Pairs(walls);
  for (auto _ : state) {
    for (const auto& [start, goal] : pairs) benchmark::DoNotOptimize(DijkstraCost(graph.Get(), start, goal, kWall));
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
}

}  // namespace

static void BM_AStarOpenGrid(benchmark::State& state) { SearchAStar(state, false); }
BENCHMARK(BM_AStarOpenGrid)->Unit(benchmark::kMillisecond);

static void BM_AStarOpenGrid_Baseline(benchmark::State& state) { SearchDijkstra(state, false); }
BENCHMARK(BM_AStarOpenGrid_Baseline)->Unit(benchmark::kMillisecond);

static void BM_AStarWalledGrid(benchmark::State& state) { SearchAStar(state, true); }
BENCHMARK(BM_AStarWalledGrid)->Unit(benchmark::kMillisecond);

static void BM_AStarWalledGrid_Baseline(benchmark::State& state) { SearchDijkstra(state, true); }
BENCHMARK(BM_AStarWalledGrid_Baseline)->Unit(benchmark::kMillisecond);
