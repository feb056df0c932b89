// Scene files written by our writer and read back through the file system, loose and packed,
// with materials built without a device: every version's vertices and placement, the height
// grid, the cached form, and damaged files.
#include "Fulcra/World/CScene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Fulcra/Core/CAssetCache.h"
#include "Fulcra/Render/CResource.h"
#include "Fulcra/Render/CShader.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/Render/ModelVertex.h"
#include "Support/MaterialContent.h"
#include "Support/PatchedBytes.h"
#include "Support/VectorNear.h"
#include "Tools/ContentBuilder/Writers/BscWriter.h"

namespace {

// The cache entry for this path is named from it, with the slashes and the dot turned into
// underscores: "CACHE___/Scenes_Test_bsc.che".
const char* const kScenePath = "Scenes/Test.bsc";

Vector4 SceneV(float x, float y, float z) { return {x, y, z, 0}; }

// Every vertex's normal points along y, so a version that drops normals shows (0, 0, 1) instead. u
// and v are x and y divided by 8, so (0, 4, 1) gets v = 0.5.
SBscVertex SceneVertex(float x, float y, float z, std::array<uint8_t, 4> color = {255, 255, 255, 255}) {
  SBscVertex vertex;
  vertex.position = {x, y, z};
  vertex.normal = {0, 1, 0};
  vertex.u = x / 8;
  vertex.v = y / 8;
  vertex.color = color;
  return vertex;
}

// Two parts: one triangle of "Rock", and a triangle each of "Rock" and "Grass". Positions are
// whole multiples of the step from the origin, so the quantised versions store them exactly.
SBscFile TwoParts(uint16_t version) {
  SBscFile file;
  file.version = version;
  file.origin = {-8, -8, -2};
  file.step = {0.25f, 0.25f, 0.125f};
  file.skippedRecords = {1, 2, 0, 1, 2};
  SBscPart first;
  first.subMeshes = {
      {"Rock", {SceneVertex(0, 0, 0, {0x11, 0x22, 0x33, 0x44}), SceneVertex(4, 0, 0), SceneVertex(0, 4, 1)}}};
  SBscPart second;
  second.subMeshes = {{"Rock", {SceneVertex(-4, -4, 0), SceneVertex(-2, -4, 0), SceneVertex(-4, -2, 0)}},
                      {"Grass", {SceneVertex(8, 8, 2), SceneVertex(6, 8, 2), SceneVertex(8, 6, 2)}}};
  file.parts = {first, second};
  file.grid.layers = 2;
  file.grid.width = 3;
  file.grid.depth = 4;
  file.grid.extent = {1, 2, 3, 4};
  // 2 layers × 3 columns × 4 rows make 24 values, rising by one from -5.5, so the smallest is
  // -5.5.
  for (int i = 0; i < 24; ++i) file.grid.values.push_back(static_cast<float>(i) - 5.5f);
  return file;
}

// A material that keeps every vertex it is handed, by geometry, until the geometry is freed
// (a later geometry may be given the freed one's address).
class CRecordingShader : public CShader {
 public:
  // Vertices are stored whole, so the geometry's stride is one SModelVertex.
  explicit CRecordingShader(const char* name) : CShader(name, 0, sizeof(SModelVertex)) {}

  // The vertex is both recorded and copied into the geometry, so GetGeometryVertexCount still
  // counts it.
  void SetGeometryData(SShaderGeometry* geometry, const SModelVertex& vertex) override {
    m_Vertices[geometry].push_back(vertex);
    memcpy(NextVertex(geometry), &vertex, sizeof(vertex));
  }
  void FreeGeometry(SShaderGeometry* geometry) override {
    m_Vertices.erase(geometry);
    CShader::FreeGeometry(geometry);
  }
  uint32_t GetMaxBonesPerBatch() const override { return 4; }
  // Render and DrawGeometry do nothing, so scenes load and are checked without any drawing.
  void Render() override {}
  void DrawGeometry(SShaderGeometry*) override {}

  // Keyed by geometry address; Vertices looks up a draw's geometry here.
  std::map<const SShaderGeometry*, std::vector<SModelVertex>> m_Vertices;
};

class CSceneTest : public testing::Test {
 protected:
  void SetUp() override {
    // Material text that names "Recording" builds a CRecordingShader through this factory.
    m_pContent->Shaders().RegisterShaderType(
        "Recording", [](const char* name, CParser*, float) -> CShader* { return new CRecordingShader(name); });
    for (const char* name : {"Rock", "Grass"}) m_pContent->AddMaterialText(name, "MAT\r\n1.0\r\n\"\"\r\nRecording\r\n");
    // "Decal" is a "TexProj" material used by the cached scene.
    m_pContent->AddMaterial("Decal", CMaterialContent::Material("TexProj", "White.MPT"));
  }

  void TearDown() override {
    // The global cache points at m_Cache, a member about to be destroyed, so it is cleared first.
    CAssetCache::SetGlobal(nullptr);
    m_pScene.reset();
    m_pContent.reset();
    EXPECT_EQ(GetDeviceResourceCount(), 0u) << "geometry, materials and textures all gone";
  }

  CScene& Load(const std::vector<uint8_t>& bytes) {
    m_pContent->AddFile(kScenePath, bytes);
    CScene* scene = nullptr;
    CScene::Load(kScenePath, scene);
    // Resetting frees any scene an earlier Load made.
    m_pScene.reset(scene);
    return *scene;
  }

  std::unique_ptr<CMaterialContent> m_pContent = std::make_unique<CMaterialContent>();
  std::unique_ptr<CScene> m_pScene;
  CAssetCache m_Cache;
};

using CSceneDeathTest = CSceneTest;

}  // namespace

namespace {

const std::vector<SModelVertex>& Vertices(const STerrainDraw& draw) {
  // The cast holds only for draws of "Rock" or "Grass", whose shaders are CRecordingShader. at()
  // fails for a geometry that was never given vertices.
  return static_cast<const CRecordingShader&>(*draw.m_pShader).m_Vertices.at(draw.m_pGeometry);
}

// Where the terrain puts a stored position.
Vector4 Placed(const STerrain& terrain, const Vector3& stored) {
  // Each stored axis is multiplied by the scale and then shifted by the terrain's position.
  return {stored.x * terrain.m_Scale.x + terrain.m_Position.x, stored.y * terrain.m_Scale.y + terrain.m_Position.y,
          stored.z * terrain.m_Scale.z + terrain.m_Position.z, 0};
}

void ExpectNear(const Vector4& actual, const Vector4& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

// Every version puts the written positions back where they were, its boxes around them, with
// normals where the version (or flag bit 0 from 1.04) carries them, and a grid from 1.01.
TEST_F(CSceneTest, EachVersionPlacesItsVerticesAndBoxesAlike) {
  // Versions 1.00 to 1.02 store normals and 1.03 does not. From 1.04, flag bit 0 decides: flags 1
  // and 3 keep normals, and flags 0 and 2 do not.
  const struct {
    uint16_t version;
    uint32_t flags;
    bool normals;
    Vector4 scale;
  } kCases[] = {
      {0x100, 0, true, SceneV(4096, 4096, 4096)},    {0x101, 0, true, SceneV(4096, 4096, 4096)},
      {0x102, 0, true, SceneV(16384, 16384, 8192)},  {0x103, 1, false, SceneV(16384, 16384, 8192)},
      {0x104, 1, true, SceneV(16384, 16384, 8192)},  {0x104, 2, false, SceneV(16384, 16384, 8192)},
      {0x105, 0, false, SceneV(16384, 16384, 8192)}, {0x105, 3, true, SceneV(16384, 16384, 8192)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.version << " flags " << c.flags);
    SBscFile file = TwoParts(c.version);
    file.flags = c.flags;
    CScene& scene = Load(WriteBSC(file));
    ExpectVectorNear(scene.GetScale(), c.scale);
    // The origin is stored only from 1.02; earlier scenes sit at zero with a scale of 4096.
    ExpectVectorNear(scene.GetOrigin(), c.version >= 0x102 ? SceneV(-8, -8, -2) : SceneV(0, 0, 0));
    STerrain& terrain = scene.GetTerrain();
    ASSERT_EQ(terrain.m_Parts.size(), 2u);
    ASSERT_EQ(terrain.m_Parts[1].m_Draws.size(), 2u);
    EXPECT_STREQ(terrain.m_Parts[1].m_Draws[1].m_pShader->GetName(), "Grass");
    for (size_t part = 0; part < 2; ++part) {
      for (size_t draw = 0; draw < terrain.m_Parts[part].m_Draws.size(); ++draw) {
        const std::vector<SBscVertex>& written = file.parts[part].subMeshes[draw].vertices;
        const std::vector<SModelVertex>& read = Vertices(terrain.m_Parts[part].m_Draws[draw]);
        ASSERT_EQ(read.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
          const auto& p = written[i].position;
          // Quantised positions are compared within a thousandth after being placed.
          ExpectNear(Placed(terrain, read[i].m_Position), SceneV(p[0], p[1], p[2]), 1e-3f);
          EXPECT_EQ(read[i].m_Normal.y, c.normals ? 1.0f : 0.0f);
          EXPECT_EQ(read[i].m_Normal.z, c.normals ? 0.0f : 1.0f);
          EXPECT_EQ(read[i].m_fU, written[i].u);
        }
      }
    }
    const std::vector<SModelVertex>& rock = Vertices(terrain.m_Parts[0].m_Draws[0]);
    // As in models, the colour bytes come back with the last byte on top: 0x44112233.
    EXPECT_EQ(rock[0].m_nColor, 0x44112233u);
    EXPECT_EQ(rock[1].m_nColor, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(rock[2].m_fV, 0.5f);
    ExpectNear(terrain.m_Parts[0].m_Min, SceneV(0, 0, 0), 1e-3f);
    ExpectNear(terrain.m_Parts[0].m_Max, SceneV(4, 4, 1), 1e-3f);
    ExpectNear(terrain.m_Parts[1].m_Min, SceneV(-4, -4, 0), 1e-3f);
    ExpectNear(terrain.m_Parts[1].m_Max, SceneV(8, 8, 2), 1e-3f);
    if (c.version < 0x102) {
      // Below 1.02, x = 4 is stored as 4/4096, and the scale of 4096 multiplies it back to 4.
      EXPECT_EQ(rock[1].m_Position.x, 4.0f / 4096) << "stored a 4096th";
    }
    // The position is half the scale plus the origin: 16384/2 - 8 = 8184 and 8192/2 - 2 = 4094.
    ExpectVectorNear(terrain.m_Position, c.version >= 0x102 ? SceneV(8184, 8184, 4094) : SceneV(0, 0, 0));
    const SHeightGrid& grid = scene.GetGrid();
    // Versions before 1.01 have no grid: no layers and a smallest value of 0.
    EXPECT_EQ(grid.m_nLayers, c.version >= 0x101 ? 2 : 0);
    EXPECT_EQ(grid.m_fSmallest, c.version >= 0x101 ? -5.5f : 0.0f);
  }
}

// Values come layer by layer, each layer column by column, each column row by row.
TEST_F(CSceneTest, TheGridKeepsEachValueAtItsLayerColumnAndRow) {
  CScene& scene = Load(WriteBSC(TwoParts(0x105)));
  const SHeightGrid& grid = scene.GetGrid();
  EXPECT_EQ(grid.m_nWidth, 3u);
  EXPECT_EQ(grid.m_nDepth, 4u);
  ExpectVectorNear(scene.GetGridExtent(), {1, 2, 3, 4});
  for (uint32_t layer = 0; layer < 2; ++layer) {
    for (uint32_t x = 0; x < 3; ++x) {
      for (uint32_t z = 0; z < 4; ++z) {
        // In the file the value sits at layer × 12 + x × 4 + z, since each layer holds 3 columns
        // of 4 rows.
        EXPECT_EQ(scene.GetGridValue(layer, x, z), static_cast<float>(layer * 12 + x * 4 + z) - 5.5f);
        // In memory the layers sit side by side instead. For example, layer 1, column 0, row 1 is
        // file value 13 (7.5) and is stored at (4 × 0 + 1) × 2 + 1 = 3.
        EXPECT_EQ(grid.m_afValues[(4 * x + z) * 2 + layer], scene.GetGridValue(layer, x, z));
      }
    }
  }
  // A layer past the last returns 0.
  EXPECT_EQ(scene.GetGridValue(2, 0, 0), 0.0f) << "no such layer: an assertion";
}

TEST_F(CSceneTest, AScenesWithoutPartsStillReadsItsGrid) {
  for (uint16_t version : {0x101, 0x105}) {
    SBscFile file = TwoParts(version);
    file.parts.clear();
    CScene& scene = Load(WriteBSC(file));
    EXPECT_TRUE(scene.GetTerrain().m_Parts.empty());
    // Layer 1, column 2, row 3 gives 12 + 8 + 3 - 5.5 = 17.5. The grid is read even with no parts
    // before it.
    EXPECT_EQ(scene.GetGridValue(1, 2, 3), 17.5f);
    file.grid = SBscGrid();
    // With no values, the smallest stays at its starting value of 1e10.
    EXPECT_EQ(Load(WriteBSC(file)).GetGrid().m_fSmallest, 1e10f) << "a grid without values";
  }
}

TEST_F(CSceneTest, ASubMeshWithoutVerticesHasAnEmptyGeometry) {
  SBscFile file = TwoParts(0x105);
  // The empty "Grass" sub-mesh is appended to the first part and becomes its second draw.
  file.parts[0].subMeshes.push_back({"Grass", {}});
  CScene& scene = Load(WriteBSC(file));
  const STerrainDraw& draw = scene.GetTerrain().m_Parts[0].m_Draws[1];
  EXPECT_EQ(draw.m_pShader->GetGeometryVertexCount(draw.m_pGeometry), 0u);
  // The second part still gets its three vertices, so reading goes on at the right place after the
  // empty sub-mesh.
  EXPECT_EQ(Vertices(scene.GetTerrain().m_Parts[1].m_Draws[1]).size(), 3u) << "the vertices after it are read";
}

namespace {

// Scale, origin and boxes as a quantised file of TwoParts would give them, two triangles and
// one of "Decal" geometry, and a grid of one layer.
SCachedSceneFile CachedScene() {
  SCachedSceneFile file;
  file.scale = {16384, 16384, 8192};
  file.origin = {-8, -8, -2};
  SCachedScenePart first, second;
  first.min = {0, 0, 0};
  first.max = {4, 4, 1};
  // The sub-meshes hold 6, 3 and 9 vertices; the 9 is checked later.
  first.subMeshes = {{"Decal", std::vector<SCachedVertex>(6)}};
  second.min = {-4, -4, 0};
  second.max = {8, 8, 2};
  second.subMeshes = {{"Decal", std::vector<SCachedVertex>(3)}, {"Decal", std::vector<SCachedVertex>(9)}};
  file.parts = {first, second};
  file.grid.layers = 1;
  file.grid.width = 2;
  file.grid.depth = 3;
  file.grid.extent = {5, 6, 7, 8};
  // One layer of 2 columns × 3 rows.
  file.grid.values = {6, 5, 4, 3, 2, 1};
  file.smallest = 1;
  return file;
}

}  // namespace

// The entry is found by the path and the override state: another state reads the file.
TEST_F(CSceneTest, ACachedSceneIsReadInPlaceOfTheFile) {
  m_pContent->AddFile("CACHE___/Scenes_Test_bsc.che", WriteCachedScene(CachedScene()));
  CAssetCache::SetGlobal(&m_Cache);
  CScene& scene = Load(WriteBSC(TwoParts(0x105)));
  // Loading opens the cache entry and closes it again, leaving the top at -1.
  EXPECT_EQ(m_Cache.GetTop(), -1) << "the entry closed again";
  ExpectVectorNear(scene.GetScale(), SceneV(16384, 16384, 8192));
  ExpectVectorNear(scene.GetOrigin(), SceneV(-8, -8, -2));
  STerrain& terrain = scene.GetTerrain();
  ExpectVectorNear(terrain.m_Position, SceneV(8184, 8184, 4094));
  ASSERT_EQ(terrain.m_Parts.size(), 2u);
  ExpectVectorNear(terrain.m_Parts[1].m_Min, SceneV(-4, -4, 0));
  ExpectVectorNear(terrain.m_Parts[1].m_Max, SceneV(8, 8, 2));
  ASSERT_EQ(terrain.m_Parts[1].m_Draws.size(), 2u);
  const STerrainDraw& draw = terrain.m_Parts[1].m_Draws[1];
  EXPECT_STREQ(draw.m_pShader->GetName(), "Decal");
  EXPECT_EQ(draw.m_pShader->GetGeometryVertexCount(draw.m_pGeometry), 9u);
  // With 3 rows per column, column 1, row 2 is value 1 × 3 + 2 = 5, the last one, 1. Column 0, row
  // 1 is value 1, which is 5.
  EXPECT_EQ(scene.GetGridValue(0, 1, 2), 1.0f);
  EXPECT_EQ(scene.GetGridValue(0, 0, 1), 5.0f);
  EXPECT_EQ(scene.GetGrid().m_fSmallest, 1.0f);
  ExpectVectorNear(scene.GetGridExtent(), {5, 6, 7, 8});

  // Under a shader override the cached entry no longer matches, so the scene is read from the file
  // and its part 0 draws with "Texture1".
  m_pContent->Shaders().SetShaderOverride("Texture1");
  CScene* other = nullptr;
  CScene::Load(kScenePath, other);
  std::unique_ptr<CScene> owned(other);
  EXPECT_EQ(other->GetTerrain().m_Parts[0].m_Draws.size(), 1u);
  EXPECT_STREQ(other->GetTerrain().m_Parts[0].m_Draws[0].m_pShader->GetTypeName(), "Texture1") << "read from the file";
  // The scene is freed while the override is still set, and then the override is cleared so that
  // later tests see none.
  owned.reset();
  m_pContent->Shaders().SetShaderOverride(nullptr);
}

TEST_F(CSceneDeathTest, ACachedSubMeshWhoseMaterialReadsNoGeometryIsFatal) {
  SCachedSceneFile file = CachedScene();
  // The "Recording" shader behind "Rock" reads no cached geometry, so naming "Rock" in the cache
  // is fatal.
  file.parts[1].subMeshes[1].first = "Rock";
  m_pContent->AddFile("CACHE___/Scenes_Test_bsc.che", WriteCachedScene(file));
  CAssetCache::SetGlobal(&m_Cache);
  EXPECT_EXIT(Load(WriteBSC(TwoParts(0x105))), testing::ExitedWithCode(1),
              "\"Scenes/Test\\.bsc\": the material \"Rock\" reads no cached geometry");
}

TEST_F(CSceneDeathTest, DamagedFilesAreFatal) {
  const SBscFile file = TwoParts(0x105);
  const std::vector<uint8_t> good = WriteBSC(file);
  // The magic, version and flags, the skipped header and sections (names "Skipped0", "Skipped1").
  const size_t partsAt = 4 + 2 + 4 + 10 + (2 + 14) + (2 + 2 * 18) + 2 + (2 + 20) + (2 + 2 * (9 + 28));
  std::vector<uint8_t> wrongMagic = good;
  // Changing the second byte breaks the magic.
  wrongMagic[1] = 'X';
  SBscFile shortGrid = file;
  // Dropping one value leaves 23 floats, 92 bytes, while the grid still claims 24 values.
  shortGrid.grid.values.pop_back();
  // The parts count 0xFFFF claims 65535 parts. The 100000 is written into the first sub-mesh's
  // vertex count. The cut file ends 60 bytes into the parts, partway through the vertices.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  } kCases[] = {
      {"wrong magic", wrongMagic, "CScene.cpp\\([0-9]+\\): Wrong scene file format \"Scenes/Test.bsc\"\\."},
      {"newer version", Patched(good, 4, {0x06, 0x01}),
       "CScene.cpp\\([0-9]+\\): Scenes/Test\\.bsc: Unsupported version 1.06"},
      {"parts past the end", Patched(good, partsAt, {0xFF, 0xFF}), "Test.bsc: 65535 part records can't fit"},
      {"vertices past the end", PatchedU32(good, partsAt + 2 + 4 + 2 + 5, 100000),
       "Test.bsc: 100000 vertices can't fit"},
      {"grid past the end", WriteBSC(shortGrid), "Test.bsc: a grid of 24 values can't fit the 92 bytes left"},
      {"cut in the vertices", std::vector<uint8_t>(good.begin(), good.begin() + partsAt + 60), "vertices can't fit"},
  };
  // Each damaged file must end the process with code 1 and its message.
  for (const auto& c : kCases) EXPECT_EXIT(Load(c.bytes), testing::ExitedWithCode(1), c.message) << c.what;
  CScene* scene = nullptr;
  // No file was added under this path.
  EXPECT_EXIT(CScene::Load("Scenes/Missing.bsc", scene), testing::ExitedWithCode(1),
              "CScene.cpp\\([0-9]+\\): Failed init scene with file \"Scenes/Missing.bsc\"\\.");
}
