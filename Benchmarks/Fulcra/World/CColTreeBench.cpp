// Segments against a terrain of 20,000 triangles: the tree's nearest-crossing query against
// testing every triangle with the same routine, over the same 1,000 segments (drops from above,
// slanting shots and misses). Both must find the same crossings before they are timed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "BenchContent.h"
#include "Fulcra/World/CColTree.h"
#include "Tests/Support/ColTreeBruteForce.h"
#include "Tools/ContentBuilder/Writers/BctWriter.h"

namespace {

// The terrain has 101 x 101 shared positions, and the two triangles of each cell give 100 * 100 *
// 2 = 20,000 triangles.
const int kCells = 100;  // 100 x 100 cells of two triangles
const int kSegments = 1000;

struct SSegment {
  Vector3 start;
  Vector3 end;
};

// Builds the point through Set rather than a braced initialiser, so each segment end can be
// written inline.
Vector3 P(float x, float y, float z) {
  Vector3 point;
  point.Set(x, y, z);
  return point;
}

// Heights are 3 * sin(0.13x) * cos(0.07y), so they stay within -3..3. Any vertical drop from z =
// 10 to z = -10 over the square 0..100 therefore crosses the surface.
SBctFile Terrain() {
  SBctFile file;
  for (int y = 0; y <= kCells; ++y) {
    for (int x = 0; x <= kCells; ++x) {
      file.positions.push_back({float(x), float(y), 3 * std::sin(x * 0.13f) * std::cos(y * 0.07f)});
    }
  }
  // Row-major index with kCells + 1 positions per row; for example, (1, 1) gives 1 * 101 + 1 =
  // 102.
  const auto at = [](int x, int y) { return static_cast<uint32_t>(y * (kCells + 1) + x); };
  for (int y = 0; y < kCells; ++y) {
    for (int x = 0; x < kCells; ++x) {
      // Both triangles of a cell share the diagonal from (x, y) to (x + 1, y + 1), so the pair
      // covers the cell without overlap.
      file.triangles.push_back({at(x, y), at(x + 1, y), at(x + 1, y + 1)});
      file.triangles.push_back({at(x, y), at(x + 1, y + 1), at(x, y + 1)});
    }
  }
  return file;
}

std::vector<SSegment> Segments() {
  // The fixed seed gives the check and both benchmarks the same 1,000 segments.
  std::mt19937 random(11);
  // Positions range from -10 to 110, past the terrain's 0..100 extent, so some drops and shots
  // miss the terrain entirely.
  std::uniform_real_distribution<float> across(-10, kCells + 10), height(-6, 6);
  std::vector<SSegment> segments;
  for (int i = 0; i < kSegments; ++i) {
    const float x = across(random), y = across(random);
    if (i % 2 == 0) {
      segments.push_back({P(x, y, 10), P(x, y, -10)});
    } else {
      segments.push_back({P(x, y, height(random)), P(across(random), across(random), height(random))});
    }
  }
  return segments;
}

// The terrain's tree, read back through the file system once for the run.
class CBenchTree {
 public:
  CBenchTree() : m_Content("coltree-bench") {
    m_Content.Write("Terrain.bct", WriteBCT(Terrain()));
    // m_Content is declared first, so the file exists before the tree reads it, and the tree is
    // destroyed before the content.
    m_pTree = std::make_unique<CColTree>("Terrain.bct");
  }

  CColTree& Get() { return *m_pTree; }

 private:
  CBenchContent m_Content;
  std::unique_ptr<CColTree> m_pTree;
};

// Stops at the first segment where the tree and the brute force disagree on hit or miss, or on a
// hit's fraction or triangle index.
bool SameAnswers(CColTree& tree, const std::vector<SSegment>& segments) {
  for (const SSegment& segment : segments) {
    SColHit hit;
    float fraction = 0;
    uint32_t triangle = 0;
    const bool found = IntersectEveryTriangle(tree, segment.start, segment.end, fraction, triangle);
    if (tree.IntersectSegment(segment.start, segment.end, hit) != found) return false;
    // The comparison is exact, not within a tolerance, so a difference in the last bit, or in
    // which of two triangles at the same fraction is reported, counts as a disagreement.
    if (found && (hit.m_fFraction != fraction || hit.m_nTriangle != triangle)) return false;
  }
  return true;
}

}  // namespace

static void BM_ColTreeSegments(benchmark::State& state) {
  CBenchTree tree;
  const std::vector<SSegment> segments = Segments();
  // Skipping before the loop means no iterations run, so a wrong tree is never timed.
  if (!SameAnswers(tree.Get(), segments)) state.SkipWithError("the tree and the brute force disagree");
  for (auto _ : state) {
    for (const SSegment& segment : segments) {
      SColHit hit;
      benchmark::DoNotOptimize(tree.Get().IntersectSegment(segment.start, segment.end, hit));
    }
  }
  // One item per segment queried, the same count as the baseline, so the two rates compare
  // directly.
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_ColTreeSegments)->Unit(benchmark::kMicrosecond);

static void BM_ColTreeSegments_Baseline(benchmark::State& state) {
  CBenchTree tree;
  const std::vector<SSegment> segments = Segments();
  for (auto _ : state) {
    for (const SSegment& segment : segments) {
      float fraction = 0;
      uint32_t triangle = 0;
      benchmark::DoNotOptimize(IntersectEveryTriangle(tree.Get(), segment.start, segment.end, fraction, triangle));
    }
  }
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_ColTreeSegments_Baseline)->Unit(benchmark::kMicrosecond);
