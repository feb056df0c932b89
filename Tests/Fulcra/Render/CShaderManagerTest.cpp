/*
 * Exercises the loading, sharing and drawing paths of CShaderManager through a CMaterialContent
 * fixture that owns the manager and supplies material files, textures and cache entries. Tests
 * load materials by name and check how case, overrides, substitutions and a forced material map
 * onto shared CShader instances and their "ID$" keys. They release every reference they take, so
 * TearDown can expect no device resources left. Later tests queue CLoggingShader items into the
 * manager's collection and read the draw order back from a log string, drive RenderTerrain with a
 * current camera, and read geometry from a global CAssetCache. Death tests expect fatal errors to
 * exit with code 1 and a matching message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fulcra/Core/CAssetCache.h"
#include "Fulcra/Core/CParser.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CResource.h"
#include "Fulcra/Render/CResource_VertexBuffer.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/Render/CShader_EnvSkinDX.h"
#include "Fulcra/Render/CShader_Texture1DX.h"
#include "Fulcra/Render/CShader_Texture1Fixed_DX.h"
#include "Fulcra/Render/CShader_Texture1ProjDX.h"
#include "Fulcra/Render/CShader_Texture1SkinFixed_Dx.h"
#include "Fulcra/Render/ModelVertex.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/SMaterialBody.h"
#include "Fulcra/Render/Terrain.h"
#include "Fulcra/World/CViewCamera.h"
#include "Fulcra/World/NodeTransform.h"
#include "Support/MaterialContent.h"

namespace {

// Each test gets a fresh CMaterialContent, and every material a test loads must be released before
// TearDown runs its count check.
class CShaderManagerTest : public ::testing::Test {
 protected:
  // Resetting the content before the count is checked destroys the manager and whatever it still
  // holds. m_bLowShaders is restored because one test sets it, and the global would otherwise
  // carry into later tests.
  void TearDown() override {
    m_pContent.reset();
    g_Display.m_bLowShaders = false;
    EXPECT_EQ(GetDeviceResourceCount(), 0u) << "materials, effects and textures all gone";
  }

  CMaterialContent& Content() { return *m_pContent; }
  // The manager lives inside the content, so this reference is valid only until m_pContent is
  // reset or replaced.
  CShaderManager& Manager() { return m_pContent->Shaders(); }

  // The default-constructed content carries a loadable Default material; AMissingDefaultIsFatal
  // passes false to build it without one.
  std::unique_ptr<CMaterialContent> m_pContent = std::make_unique<CMaterialContent>();
};

using CShaderManagerDeathTest = CShaderManagerTest;

}  // namespace

// Lookup ignores case, so "crate" finds "Crate", and the entry keeps the first spelling. It is
// stored under "ID$" plus the name and leaves the map only when its count falls from 2 to 0.
TEST_F(CShaderManagerTest, TheSameNameSharesOneMaterialUntilItsLastRelease) {
  Content().AddMaterial("Crate", CMaterialContent::Material("Texture1", "White.MPT"));
  CShader* first = Manager().LoadMaterial("Crate");
  CShader* second = Manager().LoadMaterial("crate");
  ASSERT_EQ(first, second);
  EXPECT_EQ(first->m_nRefCount, 2u);
  EXPECT_STREQ(first->GetName(), "Crate");
  EXPECT_STREQ(first->GetTypeName(), "Texture1");
  EXPECT_NE(Manager().m_Materials.FindValue("ID$Crate"), nullptr);
  // One release leaves a count of 1, so the entry must still be found.
  Manager().ReleaseMaterial(first);
  EXPECT_NE(Manager().m_Materials.FindValue("ID$Crate"), nullptr);
  Manager().ReleaseMaterial(second);
  EXPECT_EQ(Manager().m_Materials.FindValue("ID$Crate"), nullptr);
  EXPECT_EQ(Manager().m_Materials.GetCount(), 0u);
}

// A missing file, a name that would leave the content folder and an unknown type all give the
// one shared "Default".
TEST_F(CShaderManagerTest, WhatCantBeLoadedIsTheDefaultMaterial) {
  // Glass is not a registered type, so this file exists but can't be built.
  Content().AddMaterial("Strange", CMaterialContent::Material("Glass", "White.MPT"));
  std::vector<CShader*> loaded;
  // Wood has no file, MyDefault only ends in "Default", Strange has an unknown type, and the last
  // two would leave the content folder; each must resolve to the one Default.
  for (const char* name : {"Wood", "MyDefault", "Strange", "../Default", "/etc/Default"}) {
    loaded.push_back(Manager().LoadMaterial(name));
    EXPECT_STREQ(loaded.back()->GetName(), "Default") << name;
  }
  for (CShader* shader : loaded) EXPECT_EQ(shader, loaded[0]);
  // Each fallback adds a reference to the shared Default, so five loads give a count of 5 under a
  // single map entry.
  EXPECT_EQ(loaded[0]->m_nRefCount, loaded.size());
  EXPECT_EQ(Manager().m_Materials.GetCount(), 1u);
  for (CShader* shader : loaded) Manager().ReleaseMaterial(shader);
}

TEST_F(CShaderManagerDeathTest, AMissingDefaultIsFatal) {
  // The old content is destroyed before the new one is built; false leaves out the Default
  // material.
  m_pContent.reset();
  m_pContent = std::make_unique<CMaterialContent>(false);
  // Whether a name is Default itself, in other case or behind a prefix, or falls back to it, each
  // load must end in the same fatal message.
  for (const char* name : {"Default", "x$Default", "Props\\Crates$DEFAULT"}) {
    // The escaped parentheses match the source file name followed by a line number in the message.
    EXPECT_EXIT(Manager().LoadMaterial(name), testing::ExitedWithCode(1),
                "CShaderManager.cpp\\([0-9]+\\): Default.mat not found!")
        << name;
  }
}

// A Default whose type is unknown counts as not found, so the fallback for Wood is fatal too.
TEST_F(CShaderManagerDeathTest, ADefaultOfAnUnknownTypeIsFatalToo) {
  Content().AddMaterial("Default", CMaterialContent::Material("Glass", "White.MPT"));
  EXPECT_EXIT(Manager().LoadMaterial("Wood"), testing::ExitedWithCode(1), "Default.mat not found!");
}

TEST_F(CShaderManagerDeathTest, AFileNotBeginningWithMatIsFatal) {
  // A first line of MAT2 is rejected although it starts with the same three letters.
  Content().AddMaterialText("Odd", "MAT2\r\n1.01\r\n\"x\"\r\nTexture1\r\n");
  EXPECT_EXIT(Manager().LoadMaterial("Odd"), testing::ExitedWithCode(1),
              "CShaderManager.cpp\\([0-9]+\\): Odd.mat not a MAT file");
}

TEST_F(CShaderManagerTest, AnOverrideBuildsItsTypeUnderItsOwnIdentifier) {
  Content().AddMaterial("Arm", CMaterialContent::Material("Texture1Skin", "White.MPT"));
  CShader* skinned = Manager().LoadMaterial("Arm");
  EXPECT_STREQ(skinned->GetTypeName(), "Texture1Skin");
  // With an override set, the same name builds a second material of the override type under
  // "ID$Arm:Texture1", while the first stays under "ID$Arm".
  Manager().SetShaderOverride("Texture1");
  CShader* overridden = Manager().LoadMaterial("Arm");
  EXPECT_NE(overridden, skinned);
  EXPECT_STREQ(overridden->GetTypeName(), "Texture1");
  EXPECT_NE(dynamic_cast<CShader_Texture1DX*>(overridden), nullptr);
  EXPECT_EQ(Manager().m_Materials.FindValue("ID$Arm:Texture1"), overridden);
  EXPECT_EQ(Manager().m_Materials.FindValue("ID$Arm"), skinned);
  // Clearing the override returns the original entry and adds a third reference, which is why
  // skinned is released twice below.
  Manager().SetShaderOverride(nullptr);
  EXPECT_EQ(Manager().LoadMaterial("Arm"), skinned);
  for (CShader* shader : {skinned, overridden, skinned}) Manager().ReleaseMaterial(shader);
}

TEST_F(CShaderManagerTest, SubstitutionsReplaceTheirSourceTypeOnly) {
  Content().AddMaterial("Arm", CMaterialContent::Material("Texture1Skin", "White.MPT"));
  Content().AddMaterial("Box", CMaterialContent::Material("Texture1", "White.MPT"));
  // The source type matches regardless of case; Box's type is no source, so it keeps Texture1.
  Manager().AddShaderSubstitution("texture1skin", "ShadowTexture1");
  CShader* arm = Manager().LoadMaterial("Arm");
  CShader* box = Manager().LoadMaterial("Box");
  EXPECT_STREQ(arm->GetTypeName(), "ShadowTexture1");
  EXPECT_STREQ(box->GetTypeName(), "Texture1");
  EXPECT_EQ(Manager().m_Materials.FindValue("ID$Arm"), arm) << "only a lone override marks the identifier";
  Manager().ReleaseMaterial(arm);
  Manager().ReleaseMaterial(box);
}

TEST_F(CShaderManagerTest, AForcedMaterialStandsInForEveryName) {
  Content().AddMaterial("Ghost", CMaterialContent::Material("Texture1", "White.MPT"));
  // Any name now loads the forced material instead, so "Crate" needs no file of its own.
  Manager().SetForcedMaterial("Ghost");
  CShader* crate = Manager().LoadMaterial("Crate");
  EXPECT_STREQ(crate->GetName(), "Ghost");
  Manager().ReleaseMaterial(crate);
  // A missing forced material falls back to "Default" itself, not to the forced name again.
  Manager().SetForcedMaterial("Nowhere");
  CShader* fallback = Manager().LoadMaterial("Crate");
  EXPECT_STREQ(fallback->GetName(), "Default");
  Manager().ReleaseMaterial(fallback);
}

// MakeMaterialKey fills a caller buffer: empty when nothing is set, "|m:" for a forced material
// before "|s:" for an override, and each substitution as source-target in the order added.
TEST_F(CShaderManagerTest, TheMaterialKeyTellsTheOverrideState) {
  char key[512];
  Manager().MakeMaterialKey(key);
  EXPECT_STREQ(key, "");
  Manager().SetShaderOverride("Texture1");
  Manager().MakeMaterialKey(key);
  EXPECT_STREQ(key, "|s:Texture1");
  Manager().SetForcedMaterial("Wood");
  Manager().MakeMaterialKey(key);
  EXPECT_STREQ(key, "|m:Wood|s:Texture1");
  Manager().SetForcedMaterial(nullptr);
  Manager().SetShaderOverride(nullptr);
  Manager().AddShaderSubstitution("Texture1Skin", "Texture1");
  Manager().AddShaderSubstitution("EnvMapSkin", "Texture1Skin");
  Manager().MakeMaterialKey(key);
  EXPECT_STREQ(key, "|s:Texture1Skin-Texture1|s:EnvMapSkin-Texture1Skin");
  // A 600-character forced name overruns the 512-character buffer, and the key is cut to 511
  // characters plus the terminator.
  Manager().SetForcedMaterial(std::string(600, 'w').c_str());
  Manager().MakeMaterialKey(key);
  EXPECT_EQ(strlen(key), 511u);
}

TEST_F(CShaderManagerTest, RegisteringTwiceChangesNothing) {
  // With pixel shaders available the manager starts with 12 types.
  const uint32_t count = Manager().m_Types.GetCount();
  EXPECT_EQ(count, 12u);
  Manager().RegisterShaderTypes();
  EXPECT_EQ(Manager().m_Types.GetCount(), count);
  // Registering an existing name in any case returns false and leaves the first factory in place.
  EXPECT_FALSE(Manager().RegisterShaderType("texture1", nullptr));
  EXPECT_NE(Manager().m_Types.FindValue("Texture1")->m_pfnFactory, nullptr);
}

// Without pixel shaders 2.0 the textured types take the fixed-function classes and the others
// aren't registered, so their materials load as "Default".
TEST_F(CShaderManagerTest, WithoutPixelShadersTheFixedClassesStandIn) {
  m_pContent.reset();
  g_Display.m_bLowShaders = true;
  // The flag is set before the content is rebuilt because the types are registered as the manager
  // is made; only 7 remain.
  m_pContent = std::make_unique<CMaterialContent>();
  EXPECT_EQ(Manager().m_Types.GetCount(), 7u);
  Content().AddMaterial("Chrome", CMaterialContent::Material("EnvMapSkin", "White.MPT"));
  Content().AddMaterial("Arm", CMaterialContent::Material("Texture1Skin", "White.MPT"));
  CShader* chrome = Manager().LoadMaterial("Chrome");
  CShader* arm = Manager().LoadMaterial("Arm");
  // EnvMapSkin is not among them, so Chrome falls back to Default, which is built with the fixed
  // textured class.
  EXPECT_STREQ(chrome->GetName(), "Default");
  EXPECT_NE(dynamic_cast<CShader_Texture1Fixed_DX*>(chrome), nullptr);
  EXPECT_NE(dynamic_cast<CShader_Texture1SkinFixed_Dx*>(arm), nullptr);
  // The fixed skinned class keeps the 59-bone limit of the skinned types.
  EXPECT_EQ(arm->GetMaxBonesPerBatch(), 59u);
  Manager().ReleaseMaterial(chrome);
  Manager().ReleaseMaterial(arm);
}

TEST_F(CShaderManagerTest, MaterialsKnowTheirBatchLimitAndLayout) {
  struct Case {
    const char* type;
    uint32_t bones;
    uint32_t vertexFormat;
  };
  // Skinned types allow 59 bones per batch and the others 4, and each type here loads with order
  // key 7.
  const Case kCases[] = {{"Texture1", 4, 25},
                         {"ShadowTexture1", 4, 25},
                         {"Texture1Skin", 59, 23},
                         {"EnvMapSkin", 59, 23},
                         {"TexProjWrap", 4, 25}};
  for (const Case& c : kCases) {
    // Each material is named after its type, so every loop step loads and releases a fresh entry.
    Content().AddMaterial(c.type, CMaterialContent::Material(c.type, "White.MPT"));
    CShader* shader = Manager().LoadMaterial(c.type);
    EXPECT_STREQ(shader->GetTypeName(), c.type);
    EXPECT_EQ(shader->GetMaxBonesPerBatch(), c.bones) << c.type;
    EXPECT_EQ(shader->GetVertexFormat(), c.vertexFormat) << c.type;
    EXPECT_EQ(shader->m_nOrderKey, 7u);
    Manager().ReleaseMaterial(shader);
  }
}

namespace {

// A material that only writes down what the collection asks of it.
class CLoggingShader : public CShader {
 public:
  CLoggingShader(const char* name, std::string& log, uint32_t orderKey) : CShader(name, 25, 4), m_Log(log) {
    // The order key is set per instance so the sorted drawing tests can give materials different
    // keys.
    m_nOrderKey = orderKey;
  }
  void SetGeometryData(SShaderGeometry*, const SModelVertex&) override {}
  uint32_t GetMaxBonesPerBatch() const override { return 4; }
  // Render opens a group with the name, DrawGeometry appends each item's vertex count and
  // EndRender closes the group, so "a(31)" means a drew item 3 and then item 1.
  void Render() override { m_Log += std::string(GetName()) + "("; }
  void DrawGeometry(SShaderGeometry* geometry) override { m_Log += std::to_string(geometry->m_nVertexCount); }
  void EndRender() override { m_Log += ")"; }

 private:
  // The log is held by reference and must outlive the shader.
  std::string& m_Log;
};

SShaderGeometry Item(uint32_t number) {
  // Only the vertex count is set, carrying the item's number into the log; the other fields stay
  // empty.
  return {nullptr, number, nullptr, Platform::Gfx::PT_TRIANGLELIST, nullptr, 0, 0, 0};
}

}  // namespace

// b, queued after a, draws first, and within a the items run newest first, 3 then 1. Drawing
// empties the collection.
TEST_F(CShaderManagerTest, TheCollectionDrawsTheLastLinkedMaterialFirstAndItsLastItemFirst) {
  std::string log;
  CLoggingShader a("a", log, 7), b("b", log, 7);
  SShaderGeometry items[] = {Item(1), Item(2), Item(3)};
  Manager().Queue(&a, &items[0]);
  Manager().Queue(&b, &items[1]);
  Manager().Queue(&a, &items[2]);
  Manager().RenderCollection();
  EXPECT_EQ(log, "b(2)a(31)");
  EXPECT_EQ(Manager().m_pCollection, nullptr);
  // With nothing pending, CollectionInit must not be fatal, unlike in APendingCollectionIsFatal.
  Manager().CollectionInit();
}

// early has the lower key and draws first; late and other share 7 and keep the order in which late
// was queued first, and late's items still run newest first, 4 then 1.
TEST_F(CShaderManagerTest, TheSortedCollectionDrawsByOrderKeyThenInFirstQueuedOrder) {
  std::string log;
  CLoggingShader late("late", log, 7), early("early", log, 3), other("other", log, 7);
  SShaderGeometry items[] = {Item(1), Item(2), Item(3), Item(4)};
  Manager().Queue(&late, &items[0]);
  Manager().Queue(&other, &items[1]);
  Manager().Queue(&early, &items[2]);
  Manager().Queue(&late, &items[3]);
  Manager().RenderSortedCollection();
  EXPECT_EQ(log, "early(3)late(41)other(2)");
  log.clear();
  // late was already drawn, so queuing it again starts a new list that must not bring back item 4.
  Manager().Queue(&late, &items[0]);
  Manager().RenderSortedCollection();
  EXPECT_EQ(log, "late(1)") << "a drawn material is linked afresh";
}

TEST_F(CShaderManagerDeathTest, APendingCollectionIsFatal) {
  std::string log;
  CLoggingShader a("a", log, 7);
  SShaderGeometry item = Item(1);
  Manager().Queue(&a, &item);
  // Re-initialising while an item waits is fatal; the death runs in a child process, and the
  // RenderCollection after it empties the queue in this process so TearDown finds the manager
  // idle.
  EXPECT_EXIT(Manager().CollectionInit(), testing::ExitedWithCode(1),
              "RenderCollection/RenderSortedCollection was not called after CollectionInit");
  Manager().RenderCollection();
}

namespace {

// At the origin looking along y with z up; made current while it lives.
class CCurrentCamera : public CViewCamera {
 public:
  CCurrentCamera() : CViewCamera(1, 100) {
    // A field of pi/2 with aspect 1 sees as far sideways and up as it sees ahead, so at a distance
    // of 60 the view reaches x and z of 60.
    SetProjection(PROJECTION_STANDARD, 1.5707964f, 1);
    SetCurrentCamera(this);
  }
};

// The fourth component stays 0 for both corners and terrain points.
Vector4 Point(float x, float y, float z) { return {x, y, z, 0}; }

}  // namespace

TEST_F(CShaderManagerTest, ATerrainDrawsOnlyThePartsTheCameraSeesByOrderKey) {
  std::string log;
  CLoggingShader late("late", log, 7), early("early", log, 3), hidden("hidden", log, 0);
  SShaderGeometry items[] = {Item(1), Item(2), Item(3), Item(4)};
  STerrain terrain = {Point(1, 2, 3), Point(2, 4, 8), {}};
  // Each part is a box from its first corner to its second with the material and item pairs it
  // draws. At y from 40 to 60 the view spans x up to 40 to 60, so the fourth box, from x 50 to 70,
  // is only partly seen yet still drawn.
  terrain.m_Parts = {
      {Point(-1, 40, -1), Point(1, 60, 1), {{&late, &items[0]}, {&early, &items[1]}}},
      {Point(-1, -20, -1), Point(1, -10, 1), {{&hidden, &items[2]}}},  // behind the camera
      {Point(-1, 40, 61), Point(1, 60, 80), {{&hidden, &items[2]}}},   // above its view
      {Point(50, 40, -1), Point(70, 60, 1), {{&late, &items[3]}}},     // partly in view
  };
  CCurrentCamera camera;
  RenderTerrain(terrain);
  // The visible items are drawn sorted: early, key 3, before late, whose items 4 and 1 run newest
  // first.
  EXPECT_EQ(log, "early(2)late(41)");
  EXPECT_EQ(Manager().m_pCollection, nullptr);
  const Matrix4& world = GetWorldMatrix();
  // The terrain's first point becomes the translation and its second the scale of the world
  // matrix.
  const Matrix4 expected = Matrix4::ScaleTranslate(2, 4, 8, 1, 2, 3);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(world.m[i], expected.m[i]) << "element " << i;
}

// An assertion, and the collection is left as it was.
TEST_F(CShaderManagerTest, ATerrainWithoutACurrentCameraDrawsNothing) {
  std::string log;
  CLoggingShader shader("shader", log, 7);
  SShaderGeometry item = Item(1);
  STerrain terrain = {Point(0, 0, 0), Point(1, 1, 1), {{Point(-1, -1, -1), Point(1, 1, 1), {{&shader, &item}}}}};
  // This relies on each CCurrentCamera from earlier tests no longer being current.
  ASSERT_FALSE(HasCurrentCamera());
  // The missing camera is reported on stderr rather than ending the test, so stderr is captured to
  // read the message.
  testing::internal::CaptureStderr();
  RenderTerrain(terrain);
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::HasSubstr("a terrain is drawn without a current camera"));
  EXPECT_EQ(log, "");
  EXPECT_EQ(Manager().m_pCollection, nullptr);
}

TEST_F(CShaderManagerDeathTest, ATerrainDrawnWhileACollectionWaitsIsFatal) {
  std::string log;
  CLoggingShader a("a", log, 7);
  SShaderGeometry item = Item(1);
  STerrain terrain = {Point(0, 0, 0), Point(1, 1, 1), {}};
  CCurrentCamera camera;
  Manager().Queue(&a, &item);
  // The terrain uses the same collection, so a pending item is fatal before any part is tested;
  // this process then empties the queue.
  EXPECT_EXIT(RenderTerrain(terrain), testing::ExitedWithCode(1),
              "CShaderManager.cpp\\([0-9]+\\): RenderCollection/RenderSortedCollection was not called after "
              "CollectionInit");
  Manager().RenderCollection();
}

TEST(MaterialRecords, TheReadersStartFromTheDefaults) {
  // Every field starts at 9 or an unusual colour so the test sees each one rewritten.
  SModelVertex vertex = {{9, 9, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9}, 0x12345678, 9, 9};
  InitMaterialDefaults(vertex);
  const float position[] = {vertex.m_Position.x, vertex.m_Position.y, vertex.m_Position.z, vertex.m_Position.w};
  const float normal[] = {vertex.m_Normal.x, vertex.m_Normal.y, vertex.m_Normal.z, vertex.m_Normal.w};
  EXPECT_THAT(position, testing::ElementsAre(0, 0, 0, 0));
  // The defaults are a zero position, a normal along z, full weight on all four bones, bones 0 to
  // 3, a white colour and zero u and v.
  EXPECT_THAT(normal, testing::ElementsAre(0, 0, 1, 0));
  EXPECT_THAT(vertex.m_afWeights, testing::ElementsAre(1.0f, 1.0f, 1.0f, 1.0f));
  EXPECT_THAT(vertex.m_anBones, testing::ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(vertex.m_nColor, 0xFFFFFFFFu);
  EXPECT_EQ(vertex.m_fU, 0);
  EXPECT_EQ(vertex.m_fV, 0);

  SNodeTransform transform = {{9, 9, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9}};
  InitNodeTransform(transform);
  const SNodeTransform& t = transform;
  const float values[] = {t.m_Position.x, t.m_Position.y, t.m_Position.z, t.m_Scale.x,    t.m_Scale.y,
                          t.m_Scale.z,    t.m_Rotation.x, t.m_Rotation.y, t.m_Rotation.z, t.m_Rotation.w};
  // Position zero, scale one and every rotation component zero, w included.
  EXPECT_THAT(values, testing::ElementsAre(0, 0, 0, 1, 1, 1, 0, 0, 0, 0));
}

namespace {

// Both writers emit the low byte first, and U32 the low half first, which is the order the cache
// entries are read back in.
std::string U16(uint16_t value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }
std::string U32(uint32_t value) { return U16(static_cast<uint16_t>(value)) + U16(static_cast<uint16_t>(value >> 16)); }

// The asset cache made global for a test.
struct SGlobalCache {
  // The cache is global only for the object's lifetime; the destructor clears it so later tests
  // see no cache.
  SGlobalCache() { CAssetCache::SetGlobal(&m_Cache); }
  ~SGlobalCache() { CAssetCache::SetGlobal(nullptr); }
  CAssetCache m_Cache;
};

}  // namespace

// A cached material names its type, taken as it stands, and has no body: no texture, and the
// defaults of the body.
TEST_F(CShaderManagerTest, ACachedMaterialTakesItsTypeFromTheCache) {
  Content().AddMaterial("Arm", CMaterialContent::Material("Texture1", "White.MPT"));
  // The entry holds a 16-bit length, 12, followed by that many characters of type name.
  Content().AddFile("CACHE___/Arm_mat.che", U16(12) + "Texture1Skin");
  SGlobalCache cache;
  // The override to Texture1 must be ignored: the cached type is used as it stands.
  Manager().SetShaderOverride("Texture1");
  CShader* shader = Manager().LoadMaterial("Arm");
  EXPECT_STREQ(shader->GetTypeName(), "Texture1Skin");
  const SMaterialBody& body = dynamic_cast<CShaderSkin*>(shader)->GetBody();
  EXPECT_EQ(body.m_pDiffuse, nullptr);
  // Without a body the sampler states keep their defaults, with the first address mode at wrap.
  EXPECT_EQ(body.m_aSamplerStates[0].m_nValue, Platform::Gfx::TADDRESS_WRAP);
  EXPECT_EQ(cache.m_Cache.GetTop(), -1) << "the cache entry is closed again";
  Manager().ReleaseMaterial(shader);
}

// The projected-texture class reads finished geometry from the open cache entry: a vertex count
// and the vertices, drawn as a list.
TEST_F(CShaderManagerTest, TheProjectedClassReadsItsGeometryFromTheCache) {
  Content().AddMaterial("Decal", CMaterialContent::Material("TexProj", "White.MPT"));
  // Six vertices of 24 bytes, every byte 1, follow a 32-bit vertex count.
  const std::string vertices(6 * 24, '\x01');
  Content().AddFile("CACHE___/Decal_geometry.che", U32(6) + vertices);
  // Short claims 1000 vertices but holds only six.
  Content().AddFile("CACHE___/Short_geometry.che", U32(1000) + vertices);
  SGlobalCache cache;
  CShader* shader = Manager().LoadMaterial("Decal");
  // ReadGeometry reads from the entry open at the time of the call, so Open and Close bracket it.
  cache.m_Cache.Open("Decal.geometry");
  SShaderGeometry* geometry = shader->ReadGeometry();
  cache.m_Cache.Close();
  EXPECT_EQ(shader->GetGeometryVertexCount(geometry), 6u);
  // Six listed vertices make two triangles.
  EXPECT_EQ(geometry->m_nTriangleCount, 2u);
  EXPECT_EQ(geometry->m_ePrimitiveType, Platform::Gfx::PT_TRIANGLELIST);
  EXPECT_EQ(geometry->m_pVertexBuffer->GetSize(), 6u * 24);
  EXPECT_EQ(geometry->m_pVertexBuffer->GetFVF(), 0x142u);
  shader->FreeGeometry(geometry);
  cache.m_Cache.Open("Short.geometry");
  EXPECT_EXIT(shader->ReadGeometry(), testing::ExitedWithCode(1), "End of file passed!")
      << "a count beyond the entry's end";
  cache.m_Cache.Close();
  Manager().ReleaseMaterial(shader);
}

// No cache, no cache file and a disabled cache all leave nothing to read.
TEST_F(CShaderManagerTest, TheProjectedClassReadsNoGeometryWithoutAnOpenEntry) {
  Content().AddMaterial("Decal", CMaterialContent::Material("TexProj", "White.MPT"));
  Content().AddFile("CACHE___/Decal_geometry.che", U32(3) + std::string(3 * 24, '\x01'));
  CShader* shader = Manager().LoadMaterial("Decal");
  // No global cache exists yet.
  EXPECT_EQ(shader->ReadGeometry(), nullptr) << "no cache";
  SGlobalCache cache;
  // Other has no cache file.
  cache.m_Cache.Open("Other.geometry");
  EXPECT_EQ(shader->ReadGeometry(), nullptr) << "no cache file";
  cache.m_Cache.Close();
  // A disabled cache yields nothing even though Decal's file is present.
  cache.m_Cache.SetDisabled(true);
  cache.m_Cache.Open("Decal.geometry");
  EXPECT_EQ(shader->ReadGeometry(), nullptr) << "the cache disabled";
  cache.m_Cache.Close();
  Manager().ReleaseMaterial(shader);
}

TEST_F(CShaderManagerTest, OtherClassesReadNoGeometryFromTheCache) {
  // Default's type is not the projected class, so it has no cached geometry to read.
  CShader* shader = Manager().LoadMaterial("Default");
  EXPECT_EQ(shader->ReadGeometry(), nullptr);
  Manager().ReleaseMaterial(shader);
}
