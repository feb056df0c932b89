// Models shared by name under the shader manager's override state, and read from the asset
// cache when it holds them.
#include "Fulcra/World/CModelLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Fulcra/Core/CAssetCache.h"
#include "Fulcra/Render/CResource.h"
#include "Fulcra/Render/CShader.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/World/CModel.h"
#include "Fulcra/World/ModelKey.h"
#include "Support/MaterialContent.h"
#include "Tools/ContentBuilder/Writers/BmoWriter.h"

namespace {

// Fixture with three named materials in the content and the library pointed at the "Models"
// directory, so a name such as "Crate" is looked up as "Models\Crate.bmo".
class CModelLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pContent->AddMaterial("Decal", CMaterialContent::Material("TexProj", "White.MPT"));
    m_pContent->AddMaterial("Wrap", CMaterialContent::Material("TexProjWrap", "White.MPT"));
    m_pContent->AddMaterial("Crate", CMaterialContent::Material("Texture1", "White.MPT"));
    m_pLibrary->SetDirectory("Models");
  }
  void TearDown() override {
    // The global cache is cleared before m_Cache is destroyed. The library goes before the content
    // it drew its materials from, and once both are gone no device resource may be left.
    CAssetCache::SetGlobal(nullptr);
    m_pLibrary.reset();
    m_pContent.reset();
    EXPECT_EQ(GetDeviceResourceCount(), 0u);
  }

  void Add(const std::string& path, const std::vector<uint8_t>& bytes) { m_pContent->AddFile(path, bytes); }
  CShaderManager& Shaders() { return m_pContent->Shaders(); }

  // Built at declaration, so SetUp can fill them straight away.
  std::unique_ptr<CMaterialContent> m_pContent = std::make_unique<CMaterialContent>();
  std::unique_ptr<CModelLibrary> m_pLibrary = std::make_unique<CModelLibrary>();
  // Used only by the tests that make it the global cache.
  CAssetCache m_Cache;
};

using CModelLibraryDeathTest = CModelLibraryTest;

// Two nodes under a root, and two meshes of the projected classes: one of twelve bones, one of
// two.
const std::vector<SBmoNode> kNodes = {
    {"Root", {0, 0, 1}, {{0, 0, 0, 2}}, -1}, {"Left", {-1, 0, 0}, {}, 0}, {"Right", {1, 0, 0}, {}, 0}};

// A cache entry with the same node tree as kNodes and the box from (-1, -2, -3) to (1, 2, 3). One
// mesh has twelve bone entries, 0 to 2 four times over, with the material "Decal" and six
// vertices; a copy of it is cut down to bones 1 and 2, the material "Wrap" and three vertices.
SCachedModelFile CachedModel() {
  SCachedModelFile file;
  file.boxMin = {-1, -2, -3};
  file.boxMax = {1, 2, 3};
  file.nodes = kNodes;
  SCachedMesh many;
  many.bones = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
  many.material = "Decal";
  many.vertices.resize(6);
  SCachedMesh few = many;
  few.bones = {1, 2};
  few.material = "Wrap";
  few.vertices.resize(3);
  file.meshes = {many, few};
  return file;
}

}  // namespace

TEST_F(CModelLibraryTest, ANameIsOneModelUntilItsLastRelease) {
  Add("Models/Crate.bmo", WriteBMO({0x204, "Crate", kNodes, {}}));
  CModel* first = m_pLibrary->GetModel("Crate");
  // The lower-case name finds the same model, and the second request adds a reference rather than
  // a second load.
  CModel* second = m_pLibrary->GetModel("crate");
  ASSERT_EQ(first, second);
  EXPECT_EQ(first->m_nRefCount, 2);
  EXPECT_STREQ(first->GetKey(), "Models\\Crate.bmo");
  EXPECT_EQ(m_pLibrary->GetCount(), 1u);
  // The model stays in the library until its reference count drops to 0 on the second release.
  m_pLibrary->ReleaseModel(first);
  EXPECT_EQ(m_pLibrary->GetCount(), 1u);
  m_pLibrary->ReleaseModel(second);
  EXPECT_EQ(m_pLibrary->GetCount(), 0u);
}

TEST_F(CModelLibraryTest, AnotherOverrideStateLoadsAnotherModel) {
  SBmoChunk chunk;
  chunk.material = "Crate";
  chunk.bones = {0};
  chunk.vertices.resize(3);
  Add("Models/Crate.bmo", WriteBMO({0x204, "Crate", kNodes, {chunk}}));
  CModel* plain = m_pLibrary->GetModel("Crate");
  Shaders().SetShaderOverride("Texture1Skin");
  // Under an override the key gains "|s:" and the override's name, and its meshes take the
  // override's material type. MakeModelKey adds the same suffix to any path while the override is
  // set.
  CModel* skinned = m_pLibrary->GetModel("Crate");
  EXPECT_NE(plain, skinned);
  EXPECT_EQ(m_pLibrary->GetCount(), 2u);
  EXPECT_STREQ(skinned->GetKey(), "Models\\Crate.bmo|s:Texture1Skin");
  EXPECT_STREQ(skinned->m_aMeshes[0].m_pMaterial->GetTypeName(), "Texture1Skin");
  EXPECT_EQ(m_pLibrary->GetModel("Crate"), skinned);
  char key[1024];
  MakeModelKey("Scenes\\Hall.bsc", key);
  EXPECT_STREQ(key, "Scenes\\Hall.bsc|s:Texture1Skin");
  Shaders().SetShaderOverride(nullptr);
  EXPECT_EQ(m_pLibrary->GetModel("Crate"), plain);
  // Each model was handed out twice (plain at 635 and 647, skinned at 637 and 642), so each is
  // released twice.
  for (CModel* model : {plain, skinned, skinned, plain}) m_pLibrary->ReleaseModel(model);
  EXPECT_EQ(m_pLibrary->GetCount(), 0u);
}

// The same model as a file and as a cache entry: the same tree, and meshes of the same bones,
// materials and vertex counts; the twelve bones of the first mesh take 48 bytes, so the second
// mesh reads right after them.
TEST_F(CModelLibraryTest, ACachedModelIsTheModelItsFileWouldGive) {
  SBmoFile file = {0x204, "Decal", kNodes, {}};
  for (const SCachedMesh& mesh : CachedModel().meshes) {
    SBmoChunk chunk;
    chunk.material = mesh.material;
    chunk.vertices.resize(mesh.vertices.size());
    // The first two vertices sit at the cached box's corners, so the box read from the file
    // matches the one in the cache entry.
    chunk.vertices[0].position = {-1, -2, -3};
    chunk.vertices[1].position = {1, 2, 3};
    file.chunks.push_back(chunk);
  }
  Add("Models/Decal.bmo", WriteBMO(file));
  Add("Models/Cached.bmo", WriteBMO(file));
  // Only "Cached" has a cache entry; "Decal" is read from its file.
  Add("CACHE___/Models_Cached_bmo.che", WriteCachedModel(CachedModel()));
  CAssetCache::SetGlobal(&m_Cache);
  CModel* loaded = m_pLibrary->GetModel("Decal");
  CModel* cached = m_pLibrary->GetModel("Cached");
  EXPECT_EQ(m_Cache.GetTop(), -1) << "every entry closed again";
  ASSERT_EQ(cached->m_aNodes.size(), loaded->m_aNodes.size());
  for (size_t i = 0; i < cached->m_aNodes.size(); ++i) {
    const SModelNode& a = loaded->m_aNodes[i];
    const SModelNode& b = cached->m_aNodes[i];
    EXPECT_STREQ(a.m_szName.GetText(), b.m_szName.GetText());
    EXPECT_EQ(a.m_pParent ? a.m_pParent - loaded->m_aNodes.data() : -1,
              b.m_pParent ? b.m_pParent - cached->m_aNodes.data() : -1);
    EXPECT_EQ(a.m_Pivot.x, b.m_Pivot.x);
    EXPECT_EQ(a.m_Pivot.z, b.m_Pivot.z);
    EXPECT_EQ(a.m_aSpheres.size(), b.m_aSpheres.size());
  }
  EXPECT_EQ(cached->m_aNodes[0].m_aSpheres[0].m_fRadius, 2.0f);
  EXPECT_EQ(cached->m_BoxMin.y, loaded->m_BoxMin.y);
  EXPECT_EQ(cached->m_BoxMax.z, loaded->m_BoxMax.z);
  ASSERT_EQ(cached->m_aMeshes.size(), 2u);
  EXPECT_EQ(cached->m_aMeshes[0].m_anBones.size(), 12u);
  EXPECT_EQ(cached->m_aMeshes[1].m_anBones, (std::vector<uint32_t>{1, 2}));
  for (size_t i = 0; i < 2; ++i) {
    const SModelMesh& mesh = cached->m_aMeshes[i];
    // Meshes that name the same material get the same material pointer, whichever path loaded
    // them.
    EXPECT_EQ(mesh.m_pMaterial, loaded->m_aMeshes[i].m_pMaterial);
    EXPECT_EQ(mesh.m_pMaterial->GetGeometryVertexCount(mesh.m_pGeometry),
              loaded->m_aMeshes[i].m_pMaterial->GetGeometryVertexCount(loaded->m_aMeshes[i].m_pGeometry));
  }
  m_pLibrary->ReleaseModel(loaded);
  m_pLibrary->ReleaseModel(cached);
}

TEST_F(CModelLibraryDeathTest, ACacheEntryOutsideItsNodesOrWithoutGeometryIsFatal) {
  SCachedModelFile laterParent = CachedModel();
  // Each copy breaks one rule: a parent that comes after its child, a bone index past the 3 nodes,
  // a material that reads no cached geometry, and more bones than the 64 bone matrices.
  laterParent.nodes[1].parent = 2;
  SCachedModelFile strangeBone = CachedModel();
  strangeBone.meshes[1].bones = {1, 3};
  SCachedModelFile flat = CachedModel();
  flat.meshes[1].material = "Crate";
  SCachedModelFile tooMany = CachedModel();
  tooMany.meshes[0].bones.resize(65);
  const struct {
    SCachedModelFile file;
    const char* message;
  } kCases[] = {
      {laterParent, "\"Models\\\\Cached\\.bmo\": node 1 has a parent 2 that isn't before it"},
      {strangeBone, "\"Models\\\\Cached\\.bmo\": bone 3 is no node of the 3"},
      {flat, "\"Models\\\\Cached\\.bmo\": the material \"Crate\" reads no cached geometry"},
      {tooMany, "\"Models\\\\Cached\\.bmo\": a mesh of 65 bones is more than the 64 bone matrices"},
  };
  CAssetCache::SetGlobal(&m_Cache);
  // Each case writes its entry at the same path. The lookup must then exit with code 1 and a
  // message matching the case's pattern, which names the model.
  for (const auto& c : kCases) {
    Add("CACHE___/Models_Cached_bmo.che", WriteCachedModel(c.file));
    EXPECT_EXIT(m_pLibrary->GetModel("Cached"), testing::ExitedWithCode(1), c.message);
  }
}
