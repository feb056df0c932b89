// Model files read back as our writer made them, their node trees and the meshes their chunks
// become, with materials built without a device.
#include "Fulcra/World/CModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Fulcra/Render/CResource.h"
#include "Fulcra/Render/CShader.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/World/ModelMeshPlan.h"
#include "Support/MaterialContent.h"
#include "Support/PatchedBytes.h"
#include "Tools/ContentBuilder/Writers/BmoWriter.h"

namespace {

// The largest finite float. A model without chunks keeps its box at its starting corners: this
// value for every minimum and its negative for every maximum, as the second half of
// AOneMeshModelKeepsItsBoxAndAModelWithoutChunksHasNone reads back.
const float kLargest = 3.4028235e38f;

// Each test gets a fresh CMaterialContent that serves files by path and builds materials without a
// device. TearDown then checks that the device's resource count has fallen back to zero.
class CModelTest : public ::testing::Test {
 protected:
  // The content is released before the count is read, so whatever it still holds is freed first. A
  // nonzero count then means something outside the content kept a resource alive.
  void TearDown() override {
    m_pContent.reset();
    EXPECT_EQ(GetDeviceResourceCount(), 0u) << "geometry, materials and textures all gone";
  }

  // Every Read and Load adds its bytes under the one name "Test.bmo", so all the cases of a loop
  // go through that same path.
  void Add(const std::string& path, const std::vector<uint8_t>& bytes) { m_pContent->AddFile(path, bytes); }
  // ReadFile only parses the file: the result holds nodes, chunks and the box, with no meshes or
  // materials built.
  SModelFile Read(const std::vector<uint8_t>& bytes) {
    Add("Test.bmo", bytes);
    return CModel::ReadFile("Test.bmo");
  }
  // The file is written by the tool's own writer and then built into a full CModel with meshes and
  // materials. Both constructor arguments are the same path, and GetKey later returns it.
  std::unique_ptr<CModel> Load(const SBmoFile& file) {
    Add("Test.bmo", WriteBMO(file));
    return std::make_unique<CModel>("Test.bmo", "Test.bmo");
  }

  std::unique_ptr<CMaterialContent> m_pContent = std::make_unique<CMaterialContent>();
};

using CModelDeathTest = CModelTest;

// Only the position is set. Normal, texture coordinates, weights and colour keep the writer's
// defaults, and the tests read that colour back as 0xFFFFFFFF in 2.04.
SBmoVertex Vertex(float x, float y, float z) {
  SBmoVertex vertex;
  vertex.position = {x, y, z};
  return vertex;
}

// A root with a sphere and a child, and one chunk of three vertices skinned to both.
SBmoFile TwoNodes(uint16_t version) {
  SBmoFile file;
  file.version = version;
  file.name = "M";
  // Each node is a name, a pivot, its spheres of four values and its parent's index. The root's
  // one sphere ends in the radius 7, and the child's parent 0 is the root.
  file.nodes = {{"Root", {1, 2, 3}, {{4, 5, 6, 7}}, -1}, {"Child", {-1, -2, -3}, {}, 0}};
  SBmoChunk chunk;
  chunk.material = "Crate";
  // Bone slots refer to places in this list, not to nodes: slot 0 means node 1 and slot 1 means
  // node 0.
  chunk.bones = {1, 0};
  chunk.vertices = {Vertex(0, 0, 0), Vertex(1, -2, 3), Vertex(-4, 5, 0.5f)};
  chunk.vertices[1].normal = {0, 1, 0};
  chunk.vertices[1].u = 0.25f;
  chunk.vertices[1].v = 0.75f;
  // Weights are stored as bytes and read back divided by 255: 255 gives 1, 51 gives 0.2 and 128
  // gives about 0.502.
  chunk.vertices[1].weights = {255, 51, 0, 128};
  // Only 2.04 stores colours. These four bytes come back as 0x44112233, with the last byte moved
  // to the top, while older versions read 0xFFFFFFFF for every vertex.
  chunk.vertices[1].color = {0x11, 0x22, 0x33, 0x44};
  file.chunks = {chunk};
  return file;
}

// A node per name, in the order given, with their parents' indices.
SBmoFile Tree(const std::vector<std::pair<const char*, int32_t>>& nodes, uint16_t version = 0x204) {
  SBmoFile file;
  file.version = version;
  // Nodes get no pivot and no spheres, so only the names and the tree's shape reach the file.
  for (const auto& [name, parent] : nodes) file.nodes.push_back({name, {}, {}, parent});
  return file;
}

std::vector<int32_t> ParentIndices(const std::vector<SModelNode>& nodes) {
  std::vector<int32_t> parents;
  // The parent pointer points into the same vector, so subtracting the vector's start gives the
  // parent's index. A null parent, which marks a top-level node, becomes -1.
  for (const SModelNode& node : nodes) parents.push_back(node.m_pParent ? int32_t(node.m_pParent - nodes.data()) : -1);
  return parents;
}

}  // namespace

// The sizes follow the layouts: counts and bone indices of 2, 1, 1, 4 and 4 bytes; vertex
// counts of 4, then 2 bytes; 40 bytes a vertex with the unused four in 2.00, 36 after, 40 again
// with the colours of 2.04; spheres from 2.02.
TEST_F(CModelTest, EachVersionReadsItsOwnWidthsAndFields) {
  // Each case gives a version, its written size, the root's sphere count and vertex 1's colour.
  // From 2.01 to 2.02 the size grows by 18: two one-byte sphere counts and one 16-byte sphere.
  // From 2.03 to 2.04 it grows by 12: four colour bytes for each of the three vertices.
  const struct {
    uint16_t version;
    size_t size;
    size_t spheres;
    uint32_t color;
  } kCases[] = {
      {0x200, 189, 0, 0xFFFFFFFF}, {0x201, 169, 0, 0xFFFFFFFF}, {0x202, 187, 1, 0xFFFFFFFF},
      {0x203, 205, 1, 0xFFFFFFFF}, {0x204, 217, 1, 0x44112233},
  };
  for (const auto& c : kCases) {
    const std::vector<uint8_t> bytes = WriteBMO(TwoNodes(c.version));
    EXPECT_EQ(bytes.size(), c.size) << std::hex << c.version;
    const SModelFile file = Read(bytes);
    // Whatever the field widths, the child comes back second, with the root as its parent and its
    // pivot unchanged.
    ASSERT_EQ(file.m_aNodes.size(), 2u);
    EXPECT_STREQ(file.m_aNodes[1].m_szName.GetText(), "Child");
    EXPECT_EQ(file.m_aNodes[1].m_pParent, &file.m_aNodes[0]);
    EXPECT_EQ(file.m_aNodes[1].m_Pivot.z, -3.0f);
    // Versions before 2.02 store no spheres, so the root's sphere is gone there.
    ASSERT_EQ(file.m_aNodes[0].m_aSpheres.size(), c.spheres);
    if (c.spheres) {
      EXPECT_EQ(file.m_aNodes[0].m_aSpheres[0].m_fRadius, 7.0f);
    }
    ASSERT_EQ(file.m_aChunks.size(), 1u);
    const SModelChunk& chunk = file.m_aChunks[0];
    EXPECT_EQ(chunk.m_anBones, (std::vector<uint32_t>{1, 0}));
    ASSERT_EQ(chunk.m_aVertices.size(), 3u);
    const SModelVertex& vertex = chunk.m_aVertices[1];
    EXPECT_EQ(vertex.m_Position.y, -2.0f);
    EXPECT_EQ(vertex.m_Normal.y, 1.0f);
    EXPECT_EQ(vertex.m_fU, 0.25f);
    EXPECT_EQ(vertex.m_fV, 0.75f);
    EXPECT_FLOAT_EQ(vertex.m_afWeights[0], 1.0f);
    EXPECT_FLOAT_EQ(vertex.m_afWeights[1], 0.2f);
    EXPECT_FLOAT_EQ(vertex.m_afWeights[3], 128 / 255.0f);
    EXPECT_EQ(vertex.m_nColor, c.color) << std::hex << c.version;
    // Both branches give 0xFFFFFFFF. In 2.04 vertex 0 carries the writer's default colour, and
    // before 2.04 no colour is stored at all.
    EXPECT_EQ(chunk.m_aVertices[0].m_nColor, c.version >= 0x204 ? 0xFFFFFFFFu : c.color);
    const uint8_t slots[4] = {0, 1, 0, 0};  // two bones: slots 0 and 1, the rest 0
    // A slot is a place in the chunk's list of two bones, not a node index.
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(vertex.m_anBones[slot], slots[slot]);
    // The box spans the chunk's vertices: x down to -4 and y up to 5 come from (-4, 5, 0.5), and z
    // down to 0 comes from the first vertex at the origin.
    EXPECT_EQ(file.m_BoxMin.x, -4.0f);
    EXPECT_EQ(file.m_BoxMax.y, 5.0f);
    EXPECT_EQ(file.m_BoxMin.z, 0.0f);
  }
}

// The slots depend on how many bones a chunk names, not on their values. Slot i holds i while i is
// below the count and 0 beyond it, over four slots at most. So {0, 1, 0} gives 0, 1, 2, 0 despite
// its repeated bone, and five bones give 0, 1, 2, 3.
TEST_F(CModelTest, TheBonesOfAChunkGiveItsVerticesTheirSlots) {
  const struct {
    std::vector<uint32_t> bones;
    uint8_t slots[4];
  } kCases[] = {{{}, {0, 0, 0, 0}}, {{0}, {0, 0, 0, 0}}, {{0, 1, 0}, {0, 1, 2, 0}}, {{1, 0, 1, 0, 1}, {0, 1, 2, 3}}};
  for (const auto& c : kCases) {
    SBmoFile file = TwoNodes(0x204);
    // TwoNodes has two nodes, so every bone in these cases names a real node and only the count
    // changes.
    file.chunks[0].bones = c.bones;
    const SModelFile read = Read(WriteBMO(file));
    const SModelVertex& vertex = read.m_aChunks[0].m_aVertices[0];
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(vertex.m_anBones[slot], c.slots[slot]) << c.bones.size();
  }
}

TEST_F(CModelTest, AOneMeshModelKeepsItsBoxAndAModelWithoutChunksHasNone) {
  // "Default" is never added as a material, yet the mesh still gets a material of that name.
  SBmoFile file = Tree({{"root", -1}});
  SBmoChunk chunk;
  chunk.material = "Default";
  chunk.vertices = {Vertex(1, 2, 3), Vertex(-1, 0, 0), Vertex(0, -2, 5)};
  file.chunks = {chunk};
  std::unique_ptr<CModel> model = Load(file);
  ASSERT_EQ(model->m_aNodes.size(), 1u);
  EXPECT_STREQ(model->m_aNodes[0].m_szName.GetText(), "root");
  ASSERT_EQ(model->m_aMeshes.size(), 1u);
  const SModelMesh& mesh = model->m_aMeshes[0];
  EXPECT_STREQ(mesh.m_pMaterial->GetName(), "Default");
  EXPECT_EQ(mesh.m_pMaterial->GetGeometryVertexCount(mesh.m_pGeometry), 3u);
  EXPECT_EQ(mesh.m_anBones, std::vector<uint32_t>{});
  // The vertices (1, 2, 3), (-1, 0, 0) and (0, -2, 5) give a minimum of (-1, -2, 0) and a maximum
  // of (1, 2, 5).
  EXPECT_EQ(model->m_BoxMin.x, -1.0f);
  EXPECT_EQ(model->m_BoxMin.y, -2.0f);
  EXPECT_EQ(model->m_BoxMin.z, 0.0f);
  EXPECT_EQ(model->m_BoxMax.x, 1.0f);
  EXPECT_EQ(model->m_BoxMax.y, 2.0f);
  EXPECT_EQ(model->m_BoxMax.z, 5.0f);
  EXPECT_STREQ(model->GetKey(), "Test.bmo");

  // The new model is built before the assignment destroys the old one, so both exist for a moment
  // under the same path.
  model = Load(Tree({{"root", -1}}));
  EXPECT_TRUE(model->m_aMeshes.empty());
  EXPECT_EQ(model->m_BoxMin.x, kLargest);
  EXPECT_EQ(model->m_BoxMin.z, kLargest);
  EXPECT_EQ(model->m_BoxMax.y, -kLargest);
  // The box's w stays 0 even when the corners keep their starting values.
  EXPECT_EQ(model->m_BoxMax.w, 0.0f);
}

TEST_F(CModelTest, NodesInPreOrderFindTheirParents) {
  // In pre-order, B and D are children of A, C is a child of B, and E is a second top-level node
  // that follows A's subtree.
  const SModelFile file = Read(WriteBMO(Tree({{"A", -1}, {"B", 0}, {"C", 1}, {"D", 0}, {"E", -1}})));
  EXPECT_EQ(ParentIndices(file.m_aNodes), (std::vector<int32_t>{-1, 0, 1, 0, -1}));
  EXPECT_STREQ(file.m_aNodes[4].m_szName.GetText(), "E");
}

// Offsets into a file of nodes "A", "B", "C" in version 2.03 (32-bit counts): the node count at
// 7 (after the magic, the version and an empty name), the top-level count at 11, then records
// of a name of two bytes, a pivot, a sphere count and a child count. A chunk of vertices after
// them leaves room for a node more.
TEST_F(CModelDeathTest, ABrokenNodeTableIsFatal) {
  // A's child count starts after the top-level count's four bytes (offset 15), A's two-byte name,
  // its 12-byte pivot and its one-byte sphere count. A has two children, B and C.
  const size_t kNodeCount = 7, kTopLevel = 11, kFirstChildCount = 15 + 2 + 12 + 1;
  SBmoFile file = Tree({{"A", -1}, {"B", 0}, {"C", 0}}, 0x203);
  // The chunk borrowed from TwoNodes supplies the bytes after the node table, with its bones
  // cleared.
  file.chunks = TwoNodes(0x203).chunks;
  file.chunks[0].bones = {};
  const std::vector<uint8_t> three = WriteBMO(file);
  // There are five damaged copies. A count of 4 finds only three records, and a count of 2 leaves
  // one record over. The third has no top-level node. In the fourth, A claims three children,
  // asking for more records than three nodes. In the last, 60000 records cannot fit in the bytes
  // left.
  const struct {
    std::vector<uint8_t> bytes;
    const char* message;
  } kCases[] = {
      {PatchedU32(three, kNodeCount, 4), "\"Test.bmo\" holds 3 node records for its 4 nodes"},
      {PatchedU32(three, kNodeCount, 2), "\"Test.bmo\" holds more node records than its 2 nodes"},
      {PatchedU32(three, kTopLevel, 0), "\"Test.bmo\" has no top-level node"},
      {PatchedU32(three, kFirstChildCount, 3), "\"Test.bmo\" holds more node records than its 3 nodes"},
      {PatchedU32(three, kNodeCount, 60000), "Test.bmo: 60000 node records can't fit"},
  };
  // Each read must end the process with code 1 and a message that matches the case's pattern.
  for (const auto& c : kCases) EXPECT_EXIT(Read(c.bytes), testing::ExitedWithCode(1), c.message);
}

TEST_F(CModelDeathTest, NodesNestAtMost4096Deep) {
  std::vector<std::pair<const char*, int32_t>> chain;
  // Each node's parent is the node before it, so node 0 is top-level and the rest form one chain.
  for (int32_t depth = 0; depth < 4096; ++depth) chain.push_back({"N", depth - 1});
  EXPECT_EQ(Read(WriteBMO(Tree(chain, 0x203))).m_aNodes.size(), 4096u) << "a top-level count and 4095 levels below";
  // One more node makes a chain 4097 nodes long, one level past the limit.
  chain.push_back({"N", 4095});
  EXPECT_EXIT(Read(WriteBMO(Tree(chain, 0x203))), testing::ExitedWithCode(1), "nodes nest deeper than 4096 levels");
}

TEST_F(CModelDeathTest, BonesThatAreNoNodesAndCountsBeyondTheFileAreFatal) {
  SBmoFile file = TwoNodes(0x203);
  // TwoNodes has only nodes 0 and 1, so bone 2 names no node, and the message gives the node
  // count, 2.
  file.chunks[0].bones = {0, 2};
  EXPECT_EXIT(Read(WriteBMO(file)), testing::ExitedWithCode(1),
              "CModel\\.cpp\\([0-9]+\\): \"Test.bmo\": bone 2 is no node of the 2");
  // The chunk count follows the nodes; two chunk headers of 12 bytes, each ending in its vertex
  // count, follow it.
  SBmoFile twoChunks = TwoNodes(0x201);
  twoChunks.chunks.push_back(twoChunks.chunks[0]);
  const std::vector<uint8_t> bytes = WriteBMO(twoChunks);
  // Each vertex count is the last two bytes of a 12-byte chunk header. The first lies 10 bytes
  // past the end of the two-byte chunk count, and the second lies one header further on.
  const size_t chunkCount = 8 + 2 + 18 + 19, firstVertexCount = chunkCount + 2 + 10,
               secondVertexCount = firstVertexCount + 12;
  // Read low byte first, 0xE8, 0x03 makes the chunk count 1000.
  EXPECT_EXIT(Read(Patched(bytes, chunkCount, {0xE8, 0x03})), testing::ExitedWithCode(1),
              "1000 chunk records can't fit");
  // Eight vertices in the first chunk alone need more than the bytes left.
  EXPECT_EXIT(Read(Patched(bytes, firstVertexCount, {8, 0})), testing::ExitedWithCode(1), "8 vertex records can't fit");
  // The first chunk keeps its 3 vertices and the second claims 5. Together, 3 + 5 = 8 cannot fit,
  // though 5 alone could.
  EXPECT_EXIT(Read(Patched(bytes, secondVertexCount, {5, 0})), testing::ExitedWithCode(1),
              "\"Test\\.bmo\": 8 vertices can't fit the rest of the file")
      << "each count fits alone, not both together";
}

namespace {

// That many nodes, each with that many spheres, all at the top level.
SBmoFile Spheres(size_t nodes, size_t spheresEach) {
  SBmoFile file;
  file.version = 0x203;
  // Every node is a copy of one top-level node named "N" with spheresEach spheres of default
  // values.
  file.nodes.resize(nodes, {"N", {}, std::vector<std::array<float, 4>>(spheresEach), -1});
  return file;
}

SBmoFile EmptyChunks(size_t count) {
  SBmoFile file = TwoNodes(0x203);
  // The file holds count copies of one small chunk of "Crate" naming bone 0, so only the chunk
  // budget is reached.
  file.chunks.assign(count, {"Crate", {0}, 2, {}});
  return file;
}

// One chunk of one vertex in version 2.00, its 32-bit vertex count patched to claim more: the
// count stands before the vertex, which takes 40 bytes.
std::vector<uint8_t> ChunkClaiming(uint32_t vertices) {
  SBmoFile file = TwoNodes(0x200);
  file.chunks[0].vertices.resize(1);
  const std::vector<uint8_t> bytes = WriteBMO(file);
  // The vertex count's four bytes stand just before the single 40-byte vertex at the end, so only
  // the count is changed.
  return PatchedU32(bytes, bytes.size() - 40 - 4, vertices);
}

}  // namespace

// What a model becomes counts, not its bytes: nodes and their spheres, chunks and vertices
// past their bounds are refused, naming the file, before room is made for them.
TEST_F(CModelDeathTest, RecordsPastTheBudgetAreRefused) {
  // The budget counts nodes and spheres together. In the spheres case, 256 nodes with their 255
  // spheres each make 256 × 256 = 65536, so the 257th node is record 65537, the number the message
  // gives.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
  } kCases[] = {
      {"nodes", WriteBMO(Spheres(65537, 0)), "65537 nodes and spheres, more than the 65536 nodes and spheres"},
      {"spheres", WriteBMO(Spheres(257, 255)), "65537 nodes and spheres, more than the 65536 nodes and spheres"},
      {"chunks", WriteBMO(EmptyChunks(1025)), "1025 chunks, more than the 1024 chunks models may have"},
      {"vertices", ChunkClaiming(524289), "524289 vertices, more than the 524288 vertices models may have"},
  };
  // These messages come from the budget's own source file and start with the path of the file
  // being read.
  for (const auto& c : kCases) {
    EXPECT_EXIT(Read(c.bytes), testing::ExitedWithCode(1),
                std::string("ContentBudget\\.cpp\\([0-9]+\\): Test\\.bmo: ") + c.message)
        << c.name;
  }
  // 256 + 256 × 255 = 65536 records is exactly the budget, so this file is read.
  EXPECT_EQ(Read(WriteBMO(Spheres(256, 255))).m_aNodes.size(), 256u) << "65536 nodes and spheres";
  // 1024 chunks, exactly the limit, are read.
  EXPECT_EQ(Read(WriteBMO(EmptyChunks(1024))).m_aChunks.size(), 1024u);
}

TEST_F(CModelDeathTest, TheModelMessages) {
  std::vector<uint8_t> bytes = WriteBMO(TwoNodes(0x204));
  // The version sits at byte 4, low byte first, so 0x05, 0x02 reads as 2.05.
  EXPECT_EXIT(Read(Patched(bytes, 4, {0x05, 0x02})), testing::ExitedWithCode(1),
              "CModel\\.cpp\\([0-9]+\\): Test\\.bmo: Unsupported version 2\\.05");
  // Changing the first three bytes breaks the magic.
  EXPECT_EXIT(Read(Patched(bytes, 0, {'B', 'M', 'X'})), testing::ExitedWithCode(1),
              "CModel\\.cpp\\([0-9]+\\): CModel::CModel - \"Test\\.bmo\" not a BMO file!");
  // No file of this name was added.
  EXPECT_EXIT(CModel::ReadFile("Missing.bmo"), testing::ExitedWithCode(1),
              "CModel\\.cpp\\([0-9]+\\): Failed to load model from \"Missing\\.bmo\"!");
}

// Four bones a draw (the static classes' limit): a union of three joins, of four does not.
TEST(ModelMeshPlan, ChunksOfOneMaterialJoinWhileTheirBonesStayBelowTheLimit) {
  // The materials are told apart by address, not by value: both ints are 0 but they are different
  // objects.
  const int kMaterial = 0, kOther = 0;
  const SChunkMaterial material = {&kMaterial, 4}, other = {&kOther, 4};
  // In these cases only chunks that are both of type 2 join; strips (0) and fans (1) each stay a
  // mesh of their own. In the "later chunk" case, chunk 2 passes over chunk 1, which has the other
  // material, and joins mesh 0.
  const struct {
    const char* name;
    std::vector<std::vector<uint32_t>> bones;
    std::vector<uint8_t> types;
    std::vector<SChunkMaterial> materials;
    std::vector<std::vector<uint32_t>> meshChunks;
    std::vector<std::vector<uint32_t>> meshBones;
  } kCases[] = {
      {"union of three", {{1, 2}, {2, 3}}, {2, 2}, {material, material}, {{0, 1}}, {{1, 2, 3}}},
      {"union of four", {{1, 2}, {3, 4}}, {2, 2}, {material, material}, {{0}, {1}}, {{1, 2}, {3, 4}}},
      {"strip and list", {{1}, {1}}, {0, 2}, {material, material}, {{0}, {1}}, {{1}, {1}}},
      {"two strips", {{1}, {1}}, {0, 0}, {material, material}, {{0}, {1}}, {{1}, {1}}},
      {"two fans", {{1}, {1}}, {1, 1}, {material, material}, {{0}, {1}}, {{1}, {1}}},
      {"other material", {{1}, {1}}, {2, 2}, {material, other}, {{0}, {1}}, {{1}, {1}}},
      {"later chunk joins the first",
       {{1}, {5}, {1, 2}},
       {2, 2, 2},
       {material, other, material},
       {{0, 2}, {1}},
       {{1, 2}, {5}}},
      {"repeated bones count once", {{7, 7, 7}, {7}}, {2, 2}, {material, material}, {{0, 1}}, {{7}}},
  };
  for (const auto& c : kCases) {
    std::vector<SModelChunk> chunks(c.bones.size());
    for (size_t i = 0; i < chunks.size(); ++i) {
      chunks[i].m_anBones = c.bones[i];
      chunks[i].m_nPrimitiveType = c.types[i];
      // Chunk i gets i + 1 vertices, so a mesh's vertex count shows which chunks it joined.
      chunks[i].m_aVertices.resize(i + 1);
    }
    const std::vector<SMeshPlan> plans = PlanMeshes(chunks, c.materials, "Test.bmo");
    ASSERT_EQ(plans.size(), c.meshChunks.size()) << c.name;
    for (size_t mesh = 0; mesh < plans.size(); ++mesh) {
      EXPECT_EQ(plans[mesh].m_anChunks, c.meshChunks[mesh]) << c.name;
      EXPECT_EQ(plans[mesh].m_anBones, c.meshBones[mesh]) << c.name;
      uint32_t vertices = 0;
      // For example, chunks {0, 2} give 1 + 3 = 4 vertices.
      for (uint32_t chunk : c.meshChunks[mesh]) vertices += chunk + 1;
      EXPECT_EQ(plans[mesh].m_nVertexCount, vertices) << c.name;
    }
  }
}

// Each slot names a place in the chunk's bones and becomes the place of that bone in the mesh's
// bones. With chunk bones {5, 2} and mesh bones {2, 5, 9}, slot 0 (bone 5) becomes 1 and slot 1
// (bone 2) becomes 0. A bone the mesh lacks, such as 3 in the last case, or a chunk with no bones,
// gives 255.
TEST(ModelMeshPlan, SlotsBecomePlacesInTheMeshsBones) {
  const struct {
    std::vector<uint32_t> chunkBones;
    uint8_t slots[4];
    std::vector<uint32_t> meshBones;
    uint8_t remapped[4];
  } kCases[] = {
      {{5, 2}, {0, 1, 0, 0}, {2, 5, 9}, {1, 0, 1, 1}},
      {{4}, {0, 0, 0, 0}, {4}, {0, 0, 0, 0}},
      {{}, {0, 0, 0, 0}, {}, {255, 255, 255, 255}},
      {{9, 2, 5, 3}, {0, 1, 2, 3}, {2, 5, 9}, {2, 0, 1, 255}},
  };
  for (const auto& c : kCases) {
    SModelChunk chunk;
    chunk.m_anBones = c.chunkBones;
    // Both vertices get the same slots, and each one must be remapped.
    chunk.m_aVertices.resize(2);
    for (SModelVertex& vertex : chunk.m_aVertices) std::copy(c.slots, c.slots + 4, vertex.m_anBones);
    RemapBoneSlots(chunk, c.meshBones);
    for (const SModelVertex& vertex : chunk.m_aVertices) {
      for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(vertex.m_anBones[slot], c.remapped[slot]) << c.chunkBones.size();
    }
  }
}

// One chunk of 64 bones is accepted even though the material's value is 59. A 65th bone goes past
// the 64 bone matrices and is fatal.
TEST(ModelMeshPlanDeathTest, AMeshOfMoreBonesThanTheMatrixTableIsFatal) {
  const int kMaterial = 0;
  std::vector<SModelChunk> chunks(1);
  for (uint32_t bone = 0; bone < 64; ++bone) chunks[0].m_anBones.push_back(bone);
  EXPECT_EQ(PlanMeshes(chunks, {{&kMaterial, 59}}, "Arm.bmo")[0].m_anBones.size(), 64u);
  chunks[0].m_anBones.push_back(64);
  EXPECT_EXIT(PlanMeshes(chunks, {{&kMaterial, 59}}, "Arm.bmo"), testing::ExitedWithCode(1),
              "\"Arm\\.bmo\": a mesh of 65 bones is more than the 64 bone matrices");
}

// The joined chunk gives its material reference back; the mesh holds the head's and draws the
// vertices of both, each with its slots in the joined bones.
TEST_F(CModelTest, JoinedChunksBecomeOneMeshOfOneMaterialReference) {
  // "Crate" draws with the "Texture1" type over "White.MPT".
  m_pContent->AddMaterial("Crate", CMaterialContent::Material("Texture1", "White.MPT"));
  SBmoFile file = Tree({{"A", -1}, {"B", 0}, {"C", 0}, {"D", 0}});
  SBmoChunk first;
  first.material = "Crate";
  first.bones = {1, 2};
  first.vertices = {Vertex(0, 0, 0), Vertex(1, 0, 0), Vertex(0, 1, 0)};
  SBmoChunk second = first;
  // Bones {3, 2} joined with {1, 2} make three, which is below the limit of four, so the two
  // chunks join.
  second.bones = {3, 2};
  SBmoChunk strip = first;
  // Type 0 keeps the third chunk out of the join, so it becomes the second mesh.
  strip.primitiveType = 0;
  file.chunks = {first, second, strip};
  std::unique_ptr<CModel> model = Load(file);
  ASSERT_EQ(model->m_aMeshes.size(), 2u);
  const SModelMesh& joined = model->m_aMeshes[0];
  EXPECT_EQ(joined.m_anBones, (std::vector<uint32_t>{1, 2, 3}));
  // The joined mesh holds the 3 + 3 vertices of its two chunks.
  EXPECT_EQ(joined.m_pMaterial->GetGeometryVertexCount(joined.m_pGeometry), 6u);
  // Both meshes share one material object.
  EXPECT_EQ(joined.m_pMaterial, model->m_aMeshes[1].m_pMaterial);
  EXPECT_EQ(joined.m_pMaterial->m_nRefCount, 2u) << "one for each mesh, none for the joined chunk";
}
