// Dynamic meshes read from our own files: playing forwards, backwards and looping, vertices
// and texture coordinates evaluated at the mesh time, the triangles rebuilt from them, and
// damaged files.
#include "Fulcra/World/CDynaMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Fulcra/Render/CResource.h"
#include "Fulcra/Render/CShader.h"
#include "Support/MaterialContent.h"
#include "Support/PatchedBytes.h"
#include "Support/VectorNear.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/DynaMeshWriter.h"

namespace {

// Death-test messages name only the file part, "Test.dmh", of this path.
const char* const kPath = "Meshes/Test.dmh";

// Vertex 0 holds still at (1, 2, 3); vertex 1 moves along x then y over four keys (time 0..3);
// vertex 2 along two keys (time 0..1). Entry 0 of the texture coordinates moves, entry 1
// doesn't. One triangle, its corners on entries 1, 0, 1.
SDynaMeshFile Moving() {
  // Version 0x68 is the version that carries the extra word; OnlyVersion0x68CarriesTheExtraWord
  // below shows that 0x67 does not.
  SDynaMeshFile file;
  file.name = "Flag";
  file.extraWord = 0xABCD;
  SDynaMeshPart part;
  part.skippedWords = {7, 8};
  part.vertices = {{{1, 2, 3}, {}, 0},
                   {{-5, 0, 0}, {{0, 0, 0}, {2, 0, 0}, {2, 4, 0}, {2, 4, 6}}, 99},
                   {{0, 9, -1}, {{0, 0, 0}, {0, 0, 8}}, 0}};
  // Entry 0 keys from (0, 0) to (1, 1) over times 0 to 1, while entry 1 has no keys and stays at
  // (0.25, 0.75).
  part.texCoords = {{{0.5f, 0.5f}, {{0, 0}, {1, 1}}, 0}, {{0.25f, 0.75f}, {}, 0}};
  part.triangles = {{0, 1, 2}};
  part.indexTriples = {{1, 0, 1}};
  file.parts = {part};
  return file;
}

Vector4 V(float x, float y, float z) { return {x, y, z, 0}; }

class CDynaMeshTest : public testing::Test {
 protected:
  void Load(CDynaMesh& mesh, const std::vector<uint8_t>& bytes, bool packed = false) {
    // The bytes are placed at kPath either as a loose file or inside a packed archive, and then
    // the mesh loads them from there.
    m_Folder.AddAndMount(kPath, bytes, packed);
    mesh.Load(kPath);
  }

  CVfsFolder m_Folder;
};

using CDynaMeshDeathTest = CDynaMeshTest;

}  // namespace

TEST_F(CDynaMeshTest, AFileReadsBackLooseAndPacked) {
  for (bool packed : {false, true}) {
    SCOPED_TRACE(packed ? "packed" : "loose");
    CDynaMesh mesh;
    Load(mesh, WriteDynaMesh(Moving()), packed);
    ASSERT_EQ(mesh.GetSubMeshCount(), 1u);
    EXPECT_EQ(mesh.GetExtraWord(), 0xABCDu);
    EXPECT_EQ(mesh.GetStartTime(), 0.0f);
    EXPECT_EQ(mesh.GetEndTime(), 3.0f) << "the first curve's keys";
    // The box spans only the vertices' base values: minimum x -5, y 0, z -1 and maximum x 1, y 9,
    // z 3. The keyed points (2, 4, 6) and (0, 0, 8) fall outside it.
    ExpectVectorNear(mesh.GetBoxMin(), V(-5, 0, -1));
    ExpectVectorNear(mesh.GetBoxMax(), V(1, 9, 3));
    const SDynaSubMesh& part = mesh.GetSubMesh(0);
    EXPECT_EQ(part.m_aVertices.size(), 3u);
    EXPECT_EQ(part.m_aTexCoords.size(), 2u);
    EXPECT_EQ(part.m_aTriangles.size(), 1u);
    // Vertex 0 has no keys, so it gets no curve at all.
    EXPECT_FALSE(part.m_aVertices[0].m_pCurve);
    ASSERT_TRUE(part.m_aVertices[1].m_pCurve);
    EXPECT_EQ(part.m_aVertices[1].m_pCurve->GetPointCount(), 4u);
    EXPECT_EQ(part.m_aVertices[2].m_pCurve->GetPointCount(), 3u) << "two keys gain their midpoint";
  }
}

TEST_F(CDynaMeshTest, OnlyVersion0x68CarriesTheExtraWord) {
  SDynaMeshFile file = Moving();
  // With version 0x67 no extra word is read, yet the rest of the file still parses into three
  // vertices.
  file.version = 0x67;
  CDynaMesh mesh;
  Load(mesh, WriteDynaMesh(file));
  EXPECT_EQ(mesh.GetExtraWord(), 0u);
  EXPECT_EQ(mesh.GetSubMesh(0).m_aVertices.size(), 3u);
}

// Still vertices stay at their values; moving ones are at their curve's point for the time,
// clamped to its ends; the triangle takes them with its texture coordinates.
TEST_F(CDynaMeshTest, VerticesAndTextureCoordinatesAreEvaluatedAtTheMeshTime) {
  CDynaMesh mesh;
  Load(mesh, WriteDynaMesh(Moving()));
  mesh.Play();
  // At time 1.5, vertex 1 is halfway between its keys at times 1 and 2, which gives (2, 2, 0).
  // Vertex 2 is past its last key at time 1 and clamps to (0, 0, 8). Entry 0 clamps to (1, 1).
  mesh.Advance(1.5f);
  const SDynaSubMesh& part = mesh.GetSubMesh(0);
  EXPECT_EQ(part.m_fTime, 1.5f);
  ExpectVectorNear(part.m_aPositions[0], V(1, 2, 3));
  ExpectVectorNear(part.m_aPositions[1], V(2, 2, 0));
  ExpectVectorNear(part.m_aPositions[2], V(0, 0, 8));
  EXPECT_FLOAT_EQ(part.m_aTexCoordsAt[0].x, 1);
  EXPECT_FLOAT_EQ(part.m_aTexCoordsAt[1].y, 0.75f);
  // One triangle gives three corners. Corner 1 takes vertex 1 and texture entry 0, so it has u =
  // 1. Corner 0 takes entry 1, so it has v = 0.75.
  ASSERT_EQ(part.m_aTriangleList.size(), 3u);
  const SModelVertex& corner = part.m_aTriangleList[1];
  EXPECT_FLOAT_EQ(corner.m_Position.x, 2);
  EXPECT_FLOAT_EQ(corner.m_Position.y, 2);
  EXPECT_FLOAT_EQ(corner.m_fU, 1);
  EXPECT_FLOAT_EQ(part.m_aTriangleList[0].m_fV, 0.75f);
  EXPECT_EQ(corner.m_nColor, 0xFFFFFFFFu);
  // A negative step moves the time back from 1.5 to 0.25, which puts vertex 2 a quarter of the way
  // to (0, 0, 8).
  mesh.Advance(-1.25f);
  ExpectVectorNear(part.m_aPositions[2], V(0, 0, 2));
}

// Forwards from the start or backwards from the end; speed and rate scale each step; the mesh
// stops at the end it reaches.
TEST_F(CDynaMeshTest, PlayingStopsAtTheEndItReaches) {
  CDynaMesh mesh;
  Load(mesh, WriteDynaMesh(Moving()));
  // Advance does nothing before Play, so the time stays at the start.
  mesh.Advance(1);
  EXPECT_EQ(mesh.GetTime(), 0.0f) << "not playing";
  // Speed 2 times rate 0.5 is 1, so each step moves the time by exactly the amount passed to
  // Advance.
  mesh.SetSpeed(2);
  mesh.SetRate(0.5f);
  mesh.Play();
  EXPECT_TRUE(mesh.IsPlaying());
  mesh.Advance(2.5f);
  EXPECT_EQ(mesh.GetTime(), 2.5f);
  EXPECT_TRUE(mesh.IsPlaying());
  // The time 2.5 + 2.5 = 5 clamps to the end time 3, and playing stops there.
  mesh.Advance(2.5f);
  EXPECT_EQ(mesh.GetTime(), 3.0f);
  EXPECT_FALSE(mesh.IsPlaying());
  mesh.SetReverse(true);
  // Play in reverse starts at the end and evaluates the positions at once, so vertex 1 is already
  // at its last key.
  mesh.Play();
  EXPECT_EQ(mesh.GetTime(), 3.0f);
  ExpectVectorNear(mesh.GetSubMesh(0).m_aPositions[1], V(2, 4, 6));
  mesh.Advance(1);
  EXPECT_EQ(mesh.GetTime(), 2.0f);
  // The time 2 - 10 clamps to 0, the start, which is the end that reverse play reaches.
  mesh.Advance(10);
  EXPECT_EQ(mesh.GetTime(), 0.0f);
  EXPECT_FALSE(mesh.IsPlaying());
  ExpectVectorNear(mesh.GetSubMesh(0).m_aPositions[1], V(0, 0, 0));
}

// Quarter steps add up exactly: after every one of thousands of wraps the time is where the
// whole distance puts it, forwards and backwards.
TEST_F(CDynaMeshTest, LoopingWrapsIntoTheSpanWithoutDrift) {
  for (bool reverse : {false, true}) {
    CDynaMesh mesh;
    Load(mesh, WriteDynaMesh(Moving()));
    mesh.SetLoop(true);
    mesh.SetReverse(reverse);
    mesh.Play();
    for (int step = 1; step <= 10001; ++step) {
      mesh.Advance(0.25f);
      // A quarter is exact in binary, so step * 0.25 and its fmod have no rounding, and the time
      // can be compared exactly. After 10001 steps it is 2500.25 mod 3, which is 1.25.
      const float travelled = std::fmod(step * 0.25f, 3.0f);
      const float expected = reverse ? std::fmod(3.0f - travelled, 3.0f) : travelled;
      ASSERT_EQ(mesh.GetTime(), expected) << "step " << step << (reverse ? " backwards" : "");
    }
    EXPECT_TRUE(mesh.IsPlaying());
  }
}

TEST_F(CDynaMeshTest, AMeshWithoutCurvesHasNoSpanToPlay) {
  SDynaMeshFile file = Moving();
  // With every key gone no curve is left, so the span is zero and the mesh keeps the base values.
  for (auto& vertex : file.parts[0].vertices) vertex.keys.clear();
  for (auto& entry : file.parts[0].texCoords) entry.keys.clear();
  CDynaMesh mesh;
  Load(mesh, WriteDynaMesh(file));
  EXPECT_EQ(mesh.GetEndTime(), 0.0f);
  mesh.SetLoop(true);
  mesh.Play();
  // Even while looping, a zero span leaves the time at 0.
  mesh.Advance(0.7f);
  EXPECT_EQ(mesh.GetTime(), 0.0f);
  ExpectVectorNear(mesh.GetSubMesh(0).m_aPositions[1], V(-5, 0, 0));
}

TEST_F(CDynaMeshTest, OnlySubMeshesInTheRebuiltModeRebuildTheirTriangles) {
  SDynaMeshFile file = Moving();
  file.parts.push_back(file.parts[0]);
  CDynaMesh mesh;
  Load(mesh, WriteDynaMesh(file));
  // Only sub-mesh 1 is switched to mode 0; sub-mesh 0 keeps the mode it loaded with.
  mesh.GetSubMesh(1).m_nMode = 0;
  mesh.Play();
  EXPECT_EQ(mesh.GetSubMesh(0).m_aTriangleList.size(), 3u);
  EXPECT_TRUE(mesh.GetSubMesh(1).m_aTriangleList.empty());
  ExpectVectorNear(mesh.GetSubMesh(1).m_aPositions[0], V(1, 2, 3));  // still evaluated
}

// With a material the triangles are its geometry too, made again at every update.
TEST_F(CDynaMeshTest, AMaterialBuildsTheGeometryFromTheTriangles) {
  // The content supplies both the mesh file and the "Default" material used below.
  auto content = std::make_unique<CMaterialContent>();
  content->AddFile(kPath, WriteDynaMesh(Moving()));
  {
    CDynaMesh mesh;
    mesh.Load(kPath);
    mesh.SetMaterial("Default");
    mesh.Play();
    SShaderGeometry* geometry = mesh.GetSubMesh(0).m_pGeometry;
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->m_nVertexCount, 3u);
    // Clearing the material drops the sub-mesh's geometry.
    mesh.SetMaterial(nullptr);
    EXPECT_EQ(mesh.GetSubMesh(0).m_pGeometry, nullptr);
    // The mesh goes out of scope with a material set and its geometry built. Once the content is
    // gone as well, no device resources may remain.
    mesh.SetMaterial("Default");
    mesh.Play();
  }
  content.reset();
  EXPECT_EQ(GetDeviceResourceCount(), 0u);
}

TEST_F(CDynaMeshDeathTest, DamagedFilesAreFatal) {
  const std::vector<uint8_t> good = WriteDynaMesh(Moving());
  // Each offset adds, to the one before it, the sizes the writer puts between the two fields, so
  // any change to WriteDynaMesh's layout moves all of them.
  const size_t subMeshesAt = 5 + 4 + 4;  // name, version, extra word
  const size_t verticesAt = subMeshesAt + 4 + 4 + 8;
  const size_t trianglesAt = verticesAt + 4 + 36 + 4 + 16;
  const size_t triplesAt = trianglesAt + 4 + 12;
  const size_t firstKeysAt = triplesAt + 4 + 12;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  } kCases[] = {
      {"sub-meshes past the end", PatchedU32(good, subMeshesAt, 1000), "Test.dmh: 1000 sub-mesh records can't fit"},
      {"vertices past the end", PatchedU32(good, verticesAt, 100000), "Test.dmh: 100000 vertex records can't fit"},
      {"no such vertex", PatchedU32(good, trianglesAt + 8, 3), "Test.dmh: triangle 0 uses vertex 3 of 3"},
      {"no such entry", PatchedU32(good, triplesAt + 4, 2),
       "Test.dmh: index triple 0 uses texture coordinates entry 2 of 2"},
      {"keys past the end", PatchedU32(good, firstKeysAt + 8, 0x10000000),
       "Test.dmh: 268435456 position key records can't fit"},
      {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 2),
       "Test.dmh: 2 texture coordinates key records can't fit|End of file passed!"},
  };
  for (const auto& c : kCases) {
    CDynaMesh mesh;
    // Loading a damaged file ends the process with code 1, so each case runs in a death-test
    // child.
    EXPECT_EXIT(Load(mesh, c.bytes), testing::ExitedWithCode(1), c.message) << c.what;
  }
  // The folder is mounted without adding any file, so nothing exists at the missing path.
  m_Folder.Mount(false);
  CDynaMesh mesh;
  EXPECT_EXIT(mesh.Load("Meshes/Missing.dmh"), testing::ExitedWithCode(1),
              "Dynamic mesh \"Meshes/Missing.dmh\" not found");
}
