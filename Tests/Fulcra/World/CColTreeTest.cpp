// Collision trees written by our builder and read back: the file's versions, the nearest
// crossing of segments against every triangle tested in turn, trees whose children meet
// again, and damaged files.
#include "Fulcra/World/CColTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "Support/ColTreeBruteForce.h"
#include "Support/PatchedBytes.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/BctWriter.h"

namespace {

// The one path the fixture mounts every file at and builds every tree from, so the death-test
// messages below all name Test.bct.
const char* const kColTreePath = "Collision/Test.bct";

Vector3 P(float x, float y, float z) {
  Vector3 point;
  point.Set(x, y, z);
  return point;
}

// A square grid of cells over x, y in 0..size, two triangles a cell, wavy heights.
SBctFile Terrain(int size, uint16_t version = 0x102) {
  SBctFile file;
  file.version = version;
  for (int y = 0; y <= size; ++y) {
    for (int x = 0; x <= size; ++x) {
      // Heights stay within -2..2, so the random segments of height -3..3 start and end both above
      // and below the surface.
      file.positions.push_back({float(x), float(y), std::sin(x * 0.7f) + std::cos(y * 0.4f)});
    }
  }
  // Vertices run row by row, so at(x, y) = y * (size + 1) + x; for size 4, at(4, 4) is 24, the
  // last vertex, whose x the version test expects to be 4.
  const auto at = [size](int x, int y) { return static_cast<uint32_t>(y * (size + 1) + x); };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Both triangles of a cell share the diagonal from (x, y) to (x + 1, y + 1), and each runs
      // counter-clockwise seen from +z.
      file.triangles.push_back({at(x, y), at(x + 1, y), at(x + 1, y + 1)});
      file.triangles.push_back({at(x, y), at(x + 1, y + 1), at(x, y + 1)});
    }
  }
  return file;
}

// Where the nodes start in a file written from the terrain of that size.
size_t NodesAt(const SBctFile& file, size_t blockBytes) {
  // The file is a 4-byte magic, a 2-byte version, the data blocks, a vertex count with 24-byte
  // records, an index count with 12 bytes a triangle, then a node count; the result skips all of
  // these.
  return 4 + 2 + blockBytes + 4 + file.positions.size() * 24 + 4 + file.triangles.size() * 12 + 4;
}

class CColTreeTest : public testing::Test {
 protected:
  // The tree reads the mounted file when it is built, so mounting new bytes under the same path
  // for a second Load leaves trees already built as they were.
  std::unique_ptr<CColTree> Load(const std::vector<uint8_t>& bytes, bool packed = false) {
    m_Folder.AddAndMount(kColTreePath, bytes, packed);
    return std::make_unique<CColTree>(kColTreePath);
  }

  CVfsFolder m_Folder;
};

using CColTreeDeathTest = CColTreeTest;

// Groups the flat list in threes, dropping any trailing partial triangle, and sorts them, so
// comparing two lists ignores the order the triangles are stored in.
std::vector<std::array<uint32_t, 3>> SortedTriangles(const std::vector<uint32_t>& indices) {
  std::vector<std::array<uint32_t, 3>> triangles;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
  std::sort(triangles.begin(), triangles.end());
  return triangles;
}

}  // namespace

// Version 1.00 has neither data blocks nor flags; 1.01 marks the leaves; 1.02 has both.
TEST_F(CColTreeTest, EachVersionReadsBackItsParts) {
  for (uint16_t version : {0x100, 0x101, 0x102}) {
    for (bool packed : {false, true}) {
      SCOPED_TRACE(testing::Message() << std::hex << version << (packed ? " packed" : " loose"));
      SBctFile file = Terrain(4, version);
      // Set for every version; versions below 0x102 must come back with both blocks empty.
      file.extraData = {1, 2, 3};
      file.secondBlock = {4, 5};
      // A single normal, which lands on vertex 0 and gives it the normal y of 1 checked below.
      file.normals = {{0, 1, 0}};
      const auto tree = Load(WriteBCT(file), packed);
      EXPECT_EQ(tree->GetExtraData(), version >= 0x102 ? std::vector<uint8_t>({1, 2, 3}) : std::vector<uint8_t>());
      EXPECT_EQ(tree->GetSecondBlock(), version >= 0x102 ? std::vector<uint8_t>({4, 5}) : std::vector<uint8_t>());
      ASSERT_EQ(tree->GetVertices().size(), 25u);
      EXPECT_EQ(tree->GetVertices()[0].m_afNormal[1], 1.0f);
      EXPECT_EQ(tree->GetVertices()[24].m_afPosition[0], 4.0f);
      EXPECT_EQ(tree->GetTriangleCount(), 32u);
      std::vector<uint32_t> written;
      for (const auto& triangle : file.triangles) written.insert(written.end(), triangle.begin(), triangle.end());
      EXPECT_EQ(SortedTriangles(tree->GetIndices()), SortedTriangles(written));
      const std::vector<SColNode>& nodes = tree->GetNodes();
      // Size 4 gives 32 triangles: 8 leaves of 4 under 4 + 2 + 1 inner nodes.
      ASSERT_EQ(nodes.size(), 15u) << "32 triangles in leaves of 4";
      for (size_t i = 0; i < nodes.size(); ++i) {
        // A node is a leaf when its first child is kNoChild; a leaf of 4 triangles holds 12
        // indices, an inner node none.
        const bool leaf = nodes[i].m_anChildren[0] == CColTree::kNoChild;
        EXPECT_EQ(tree->GetNodeFlags()[i], version >= 0x101 && leaf ? CColTree::kLeafFlag : 0) << i;
        EXPECT_EQ(nodes[i].m_nIndexCount, leaf ? 12u : 0u) << i;
      }
      EXPECT_EQ(nodes[0].m_afMax[0], 4.0f);
    }
  }
}

// A triangle in the plane z = 0, wound counter-clockwise seen from above, twice.
TEST_F(CColTreeTest, AHitTellsWhereOnWhichTriangleAndItsFace) {
  SBctFile file;
  file.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // The first and third triangles share a winding and the second is reversed, so all three cross a
  // vertical segment at the same fraction.
  file.triangles = {{0, 1, 2}, {0, 2, 1}, {0, 1, 2}};
  const auto tree = Load(WriteBCT(file));
  SColHit hit;
  // From z = 2 to z = -2 the plane z = 0 lies halfway, giving a fraction of exactly 0.5.
  ASSERT_TRUE(tree->IntersectSegment(P(0.25f, 0.25f, 2), P(0.25f, 0.25f, -2), hit));
  EXPECT_EQ(hit.m_fFraction, 0.5f);
  EXPECT_EQ(hit.m_nTriangle, 0u) << "the lowest of the equal crossings";
  EXPECT_FLOAT_EQ(hit.m_Point.x, 0.25f);
  EXPECT_FLOAT_EQ(hit.m_Point.y, 0.25f);
  EXPECT_FLOAT_EQ(hit.m_Point.z, 0);
  EXPECT_FLOAT_EQ(hit.m_Normal.z, 1);
  // A segment that ends in the plane still counts, at fraction 1, and crossing from below is a hit
  // too.
  ASSERT_TRUE(tree->IntersectSegment(P(0.25f, 0.25f, -1), P(0.25f, 0.25f, 0), hit)) << "ending on it, from below";
  EXPECT_EQ(hit.m_fFraction, 1.0f);
  EXPECT_FALSE(tree->IntersectSegment(P(0.25f, 0.25f, 2), P(0.25f, 0.25f, 1), hit)) << "short of it";
  EXPECT_FALSE(tree->IntersectSegment(P(0.75f, 0.75f, 1), P(0.75f, 0.75f, -1), hit)) << "beside it";
  EXPECT_FALSE(tree->IntersectSegment(P(-1, 0.25f, 0), P(2, 0.25f, 0), hit)) << "in its plane";
}

// Segments between random points above, across and below the terrain, many of them missing
// it: the tree finds exactly what testing every triangle finds.
TEST_F(CColTreeTest, TheQueryFindsWhatEveryTriangleFinds) {
  // Size 24 gives 625 vertices and 1152 triangles.
  const auto tree = Load(WriteBCT(Terrain(24)));
  std::mt19937 random(3);
  // x and y reach 4 past each side of the 0..24 terrain, so many segments miss it.
  std::uniform_real_distribution<float> across(-4, 28), height(-3, 3);
  int hits = 0, misses = 0;
  for (int i = 0; i < 2000; ++i) {
    const Vector3 start = P(across(random), across(random), height(random));
    // Every fourth segment is vertical, mirrored through z = 0.
    const Vector3 end = i % 4 == 0 ? P(start.x, start.y, -start.z) : P(across(random), across(random), height(random));
    SColHit hit;
    float fraction = 0;
    uint32_t triangle = 0;
    const bool expected = IntersectEveryTriangle(*tree, start, end, fraction, triangle);
    ASSERT_EQ(tree->IntersectSegment(start, end, hit), expected) << i;
    if (!expected) {
      ++misses;
      continue;
    }
    ++hits;
    // Equal, not just near: the tree must produce the very float the brute-force test produces,
    // and the same triangle on ties.
    ASSERT_EQ(hit.m_fFraction, fraction) << i;
    ASSERT_EQ(hit.m_nTriangle, triangle) << i;
  }
  // These lower bounds make sure the sample tests both outcomes.
  EXPECT_GT(hits, 500);
  EXPECT_GT(misses, 300);
}

// Leaves pointing back at the root and at each other: every node is searched once and the
// query ends with the same answer.
TEST_F(CColTreeTest, ChildrenThatMeetAgainAreSearchedOnce) {
  const SBctFile file = Terrain(4);
  std::vector<uint8_t> bytes = WriteBCT(file);
  const auto plain = Load(bytes);
  // Terrain(4) is version 0x102 with empty data blocks, which take 5 bytes here.
  const size_t nodesAt = NodesAt(file, 1 + 4);
  for (size_t node = 0; node < plain->GetNodes().size(); ++node) {
    if (plain->GetNodes()[node].m_anChildren[0] != CColTree::kNoChild) continue;
    // Each node record is 64 bytes; +24 and +28 hold its two children, so every leaf now points
    // back at the root and at itself.
    bytes = PatchedU32(bytes, nodesAt + node * 64 + 24, 0);
    bytes = PatchedU32(bytes, nodesAt + node * 64 + 28, static_cast<uint32_t>(node));
  }
  const auto looped = Load(bytes);
  for (float x : {0.5f, 1.7f, 3.2f}) {
    SColHit expected, hit;
    // x runs 0.5..3.5, inside the 0..4 terrain, and z runs 5..-5 past its ±2 heights, so every
    // segment hits.
    ASSERT_TRUE(plain->IntersectSegment(P(x, x, 5), P(x + 0.3f, x, -5), expected));
    ASSERT_TRUE(looped->IntersectSegment(P(x, x, 5), P(x + 0.3f, x, -5), hit));
    EXPECT_EQ(hit.m_nTriangle, expected.m_nTriangle);
    EXPECT_EQ(hit.m_fFraction, expected.m_fFraction);
  }
}

TEST_F(CColTreeTest, AnEmptyTreeMissesEverything) {
  const auto tree = Load(WriteBCT(SBctFile()));
  SColHit hit;
  EXPECT_EQ(tree->GetNodes().size(), 0u);
  EXPECT_FALSE(tree->IntersectSegment(P(0, 0, 1), P(0, 0, -1), hit));
}

TEST_F(CColTreeDeathTest, DamagedFilesAreFatal) {
  // Version 0x101 has no data blocks, hence NodesAt(file, 0); size 2 gives 9 vertices, 24 indices
  // and 3 nodes.
  const SBctFile file = Terrain(2, 0x101);
  const std::vector<uint8_t> good = WriteBCT(file);
  // Where the index count sits; +4 skips it and +8 is index 2, which the case below points at
  // vertex 9 when only 0..8 exist.
  const size_t indicesAt = 6 + 4 + file.positions.size() * 24;
  const size_t nodesAt = NodesAt(file, 0);
  std::vector<uint8_t> notBct = good;
  notBct[0] = 'X';
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  } kCases[] = {
      {"wrong magic", notBct, "CColTree.cpp\\([0-9]+\\): Not a BCT file: Collision/Test.bct"},
      {"vertices past the end", PatchedU32(good, 6, 1000), "Test.bct: 1000 vertex records can't fit"},
      {"no such vertex", PatchedU32(good, indicesAt + 4 + 8, 9), "Test.bct: index 2 names vertex 9 of 9"},
      {"no such child", PatchedU32(good, nodesAt + 28, 7), "Test.bct: node 0 has child 7 of 3"},
      {"part of a triangle", PatchedU32(good, nodesAt + 64 + 36, 4), "Test.bct: node 1 has indices"},
      {"triangles past the indices", PatchedU32(good, nodesAt + 64 + 32, 24), "Test.bct: node 1 has indices 24"},
      {"cut in the flags", std::vector<uint8_t>(good.begin(), good.end() - 1), "End of file passed!"},
  };
  // Each case must end the process with code 1 and a message matching its pattern; the wrong-magic
  // pattern also expects the source file and line.
  for (const auto& c : kCases) EXPECT_EXIT(Load(c.bytes), testing::ExitedWithCode(1), c.message) << c.what;
  m_Folder.Mount(false);
  // A path never added to the folder.
  EXPECT_EXIT(CColTree("Collision/Missing.bct"), testing::ExitedWithCode(1),
              "Collision tree Collision/Missing.bct not found");
}
