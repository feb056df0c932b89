/*
 * Tests effect resources built from effect XML files. A fixture mounts the demo content plus a
 * sub-folder of two hand-written effects, either as loose files or packed, and every test runs
 * under both. Creating an effect reads its file at once, registers its textures and spline paths,
 * and sets the effect manager's directories. Instance sets made from the resource put their
 * instances, and a group of their elements, into the manager's layers. Deleting the resource is
 * expected to remove all of these together with the textures, and a missing effect file ends the
 * process.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksResourceEffect.h"
#include "Fulcra/World/CEffectBase.h"
#include "Fulcra/World/CEffectInstance.h"
#include "Fulcra/World/CSpline.h"
#include "Fulcra/World/SParticleData.h"
#include "Support/DemoContent.h"
#include "Support/EffectSystem.h"
#include "Support/FrameworkResources.h"
#include "Tools/ContentBuilder/Writers/SplineWriter.h"

using namespace Kestrom;

namespace {

// Writes a spline file holding one path whose points lie on the x axis at 0, 1, ..., points - 1,
// so the point count tells which file was read.
std::vector<uint8_t> SplineOf(uint32_t points) {
  SSplineFile file;
  file.name = "Path";
  file.paths.push_back({});
  for (uint32_t i = 0; i < points; ++i) file.paths[0].points.push_back({float(i), 0, 0});
  return WriteSPL(file);
}

// Two effects below "Effects/Sub/": the first names a path but doesn't enable it, the second
// follows a path of three points with a normal path of four.
void AddSubFolderEffects(CVfsFolder& folder) {
  // Names Path.spl but sets enable_spline to 0, so its assets are expected to hold no spline. Its
  // material loads Star.MPT from the sub-folder's Textures.
  const std::string kPlain =
      "<Effect name='Plain'>" +
      MovingEmitter(4, 10, 1, IntParam("enable_spline", 0) + TextParam("spline_filename", "Path.spl")) +
      TexturedMaterial("Star.MPT") + "</Effect>";
  // Has no material, so its texture is expected to be null. Both of its paths are enabled, giving
  // three points for Path.spl and four for Normal.spl.
  const std::string kFollowing =
      "<Effect name='Following'>" +
      MovingEmitter(4, 10, 1,
                    IntParam("enable_spline", 1) + TextParam("spline_filename", "Path.spl") +
                        IntParam("enable_normal_spline", 1) + TextParam("spline_normal_filename", "Normal.spl")) +
      "</Effect>";
  // Both effects go in one file, so they become effects 0 and 1 of a single resource.
  folder.Add("Effects/Sub/Fx.xml", "<Effects Version='0.01'>" + kPlain + kFollowing + "</Effects>");
  // The spline files sit in a Splines folder beside the effect file, where the tests below expect
  // them to be found.
  folder.Add("Effects/Sub/Splines/Path.spl", SplineOf(3));
  folder.Add("Effects/Sub/Splines/Normal.spl", SplineOf(4));
  // Only Star.MPT is copied from the demo content, into the Textures folder below Sub.
  for (const SArchiveFile& file : DemoContent()) {
    if (file.m_szPath == "Effects/Textures/Star.MPT") folder.Add("Effects/Sub/Textures/Star.MPT", file.m_aData);
  }
}

// A parameter of true packs the folder before mounting it; false mounts the files loose.
class EffectResources : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    for (const SArchiveFile& file : DemoContent()) m_Folder.Add(file.m_szPath, file.m_aData);
    AddSubFolderEffects(m_Folder);
    if (GetParam()) m_Folder.Pack();
    m_Folder.Mount(GetParam());
  }

  CResourceEffect* Create(const char* xml) { return static_cast<CResourceEffect*>(m_Resources.Create(xml)); }
  CEffectManager& Effects() { return *CEffectManager::Get(); }

  CVfsFolder m_Folder;
  TestSupport::CFrameworkResources m_Resources;
};

}  // namespace

// The file is read when the resource is made; the directories it sets are the file's.
TEST_P(EffectResources, TheFileIsReadAtOnceWithItsTexturesAndPaths) {
  // Load='False' does not stop the reading: the three effects, their textures and the path are all
  // present right after Create.
  CResourceEffect* effect = Create("<Effect Name='LevelCompleted' FileName='LevelCompleted' Load='False'/>");
  EXPECT_STREQ(effect->GetPath().GetText(), "Effects\\LevelCompleted.xml");
  EXPECT_EQ(GetEffectResource(&m_Resources.Manager(), "LevelCompleted"), effect);
  ASSERT_EQ(effect->GetEffectCount(), 3u);
  // Each description gets an id of its own.
  EXPECT_NE(effect->GetDescription(0)->m_nId, effect->GetDescription(1)->m_nId);
  EXPECT_EQ(effect->GetAssets(0).m_pTexture, m_Resources.Textures().Find("Effects\\Textures\\Sparks.MPT"));
  EXPECT_EQ(effect->GetAssets(1).m_pTexture, m_Resources.Textures().Find("Effects\\Textures\\Dot.MPT"));
  EXPECT_EQ(effect->GetAssets(2).m_pTexture, m_Resources.Textures().Find("Effects\\Textures\\Burst.MPT"));
  // Only effect 1 has a spline, holding one path and no normal path.
  EXPECT_EQ(effect->GetAssets(2).m_pSpline, nullptr);
  EXPECT_NE(effect->GetAssets(1).m_pTexture, nullptr);
  EXPECT_EQ(effect->GetAssets(0).m_pSpline, nullptr);
  ASSERT_NE(effect->GetAssets(1).m_pSpline, nullptr);
  EXPECT_EQ(effect->GetAssets(1).m_pSpline->GetPathCount(), 1u);
  EXPECT_EQ(effect->GetAssets(1).m_pNormalSpline, nullptr);
  // After creation, the effect manager's texture directory and the particle texture directory stay
  // set to the file's directories, while the texture manager's base directory is left empty.
  EXPECT_STREQ(Effects().GetTextureDirectory(), "Effects\\");
  EXPECT_STREQ(CEffectManager::GetParticleTextureDirectory(), "Effects\\Textures\\");
  EXPECT_STREQ(m_Resources.Textures().m_szBaseDirectory, "");
  // Unload does not clear IsLoaded. The loop repeats Unload and Load to show that the pair can be
  // repeated.
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(effect->IsLoaded());
    effect->Unload();
    EXPECT_TRUE(effect->IsLoaded());
    effect->Load();
  }
}

// A path is followed only when enabled; '/' in the file name finds what '\' finds.
TEST_P(EffectResources, PathsAreEnabledByTheirKeyAndBothSeparatorsFindTheFiles) {
  // The same file is named once with a backslash and once with a forward slash; both are expected
  // to find Effects/Sub/Fx.xml and its splines.
  for (const char* xml : {"<Effect Name='Back' FileName='Sub\\Fx'/>", "<Effect Name='Forward' FileName='Sub/Fx'/>"}) {
    CResourceEffect* effect = Create(xml);
    ASSERT_EQ(effect->GetEffectCount(), 2u) << xml;
    EXPECT_EQ(effect->GetAssets(0).m_pSpline, nullptr) << xml;
    EXPECT_EQ(effect->GetAssets(0).m_pTexture, m_Resources.Textures().Find("Effects\\Sub\\Textures\\Star.MPT")) << xml;
    EXPECT_NE(effect->GetAssets(0).m_pTexture, nullptr) << xml;
    const SEffectAssets& following = effect->GetAssets(1);
    EXPECT_EQ(following.m_pTexture, nullptr) << xml;
    ASSERT_TRUE(following.m_pSpline && following.m_pNormalSpline) << xml;
    EXPECT_EQ(following.m_pSpline->GetPath(0).points.size(), 3u) << xml;
    EXPECT_EQ(following.m_pNormalSpline->GetPath(0).points.size(), 4u) << xml;
    // The particle texture directory follows the last file read, here the sub-folder's.
    EXPECT_STREQ(CEffectManager::GetParticleTextureDirectory(), "Effects\\Sub\\Textures\\") << xml;
    // The emitter of a new instance follows the description's paths.
    CEffectGroup* group = CreateEffectInstanceSet(effect);
    // The ids of set 0 are in effect order, so index 1 is the instance of Following.
    const uint32_t id = effect->GetSet(0).m_aIds[1];
    // The particle data holds the raw pointers owned by the assets' smart pointers.
    EXPECT_EQ(GetParticleData(id)->m_pSpline, following.m_pSpline.get()) << xml;
    EXPECT_EQ(GetParticleData(id)->m_pNormalSpline, following.m_pNormalSpline.get()) << xml;
    // The manager's emitter spline is expected to be back at null once the instance has been made.
    EXPECT_EQ(CEffectManager::GetEmitterSpline(), nullptr);
    EXPECT_EQ(group->m_aElements.size(), 5u) << xml;  // emitter, material, renderer; emitter, renderer
  }
}

// Each set has an id of its own and new instances under new ids; its elements are the
// instances', effect by effect, each emitter first and renderer last.
TEST_P(EffectResources, EverySetIsANewInstanceOfEveryEffect) {
  // HudStar has two effects, so each set holds two instance ids.
  CResourceEffect* effect = Create("<Effect Name='HudStar' FileName='HudStar'/>");
  CEffectGroup* first = CreateEffectInstanceSet(effect);
  CEffectGroup* second = CreateEffectInstanceSet(effect);
  ASSERT_EQ(effect->GetSetCount(), 2u);
  // Each group has a number of its own, and a new group starts in layer 0.
  EXPECT_NE(first->m_nNumber, second->m_nNumber);
  EXPECT_EQ(first->m_nLayer, 0);
  std::set<uint32_t> ids;
  for (uint32_t set = 0; set < 2; ++set) {
    const SEffectInstanceSet& made = effect->GetSet(set);
    ASSERT_EQ(made.m_aIds.size(), 2u);
    std::vector<CEffectBase*> elements;
    for (uint32_t id : made.m_aIds) {
      ids.insert(id);
      const CEffectInstance* instance = Effects().FindInstance(id);
      ASSERT_NE(instance, nullptr);
      // Each instance's element list starts with an emitter and ends with a renderer.
      EXPECT_EQ(instance->m_aElements.front()->GetKind(), ELEMENT_EMITTER);
      EXPECT_EQ(instance->m_aElements.back()->GetKind(), ELEMENT_RENDERER);
      for (const auto& element : instance->m_aElements) elements.push_back(element.get());
    }
    // The group's element list is the instances' lists joined in id order, compared pointer by
    // pointer.
    EXPECT_EQ(made.m_pGroup->m_aElements, elements);
  }
  // Two sets of two effects give 4 distinct ids, and layer 0 holds 4 entries, one for each
  // instance.
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_EQ(Effects().FindLayer(0)->size(), 4u);
}

// The instances go before the descriptions, paths and textures they use: nothing of the
// resource is left to update or draw, in either layer.
TEST_P(EffectResources, DestroyingTheResourceDestroysEveryInstanceItMade) {
  CEffectTestCamera camera;
  CResourceEffect* effect = Create("<Effect Name='LevelCompleted' FileName='LevelCompleted'/>");
  CEffectGroup* world = CreateEffectInstanceSet(effect);
  CEffectGroup* gui = CreateEffectInstanceSet(effect);
  // One set is moved to layer 1, so the deletion must reach both layers.
  Effects().MoveGroupToLayer(*gui, 1);
  for (CEffectGroup* group : {world, gui}) group->Play();
  // Three updates of 0.1 each after Play leave the world set alive, and layer 1 holds three
  // entries, one for each effect of the moved set.
  for (int frame = 0; frame < 3; ++frame) Effects().UpdateAll(0.1f);
  EXPECT_TRUE(world->IsAlive());
  EXPECT_EQ(Effects().FindLayer(1)->size(), 3u);

  // Deleting the resource should empty both layers and release its three textures.
  m_Resources.Manager().DeleteResource(effect);
  for (int32_t layer : {0, 1}) EXPECT_TRUE(Effects().FindLayer(layer)->empty()) << layer;
  for (const char* texture :
       {"Effects\\Textures\\Sparks.MPT", "Effects\\Textures\\Dot.MPT", "Effects\\Textures\\Burst.MPT"}) {
    EXPECT_EQ(m_Resources.Textures().Find(texture), nullptr) << texture;
  }
  // Updating and drawing both layers after the deletion must not reach any freed instance,
  // description, path or texture. These calls check nothing beyond returning.
  Effects().UpdateAll(0.1f);
  Effects().RenderLayer(0);
  Effects().RenderLayer(1);
}

TEST_P(EffectResources, AMissingFileIsFatal) {
  // The regex names the XML reader's source file and the resolved path Effects\None.xml.
  EXPECT_EXIT(Create("<Effect Name='None' FileName='None'/>"), testing::ExitedWithCode(1),
              "ksXmlRoutines\\.cpp\\([0-9]+\\): No such file: Effects\\\\None\\.xml");
}

// Each test runs twice: with false for loose files and with true for a packed folder.
INSTANTIATE_TEST_SUITE_P(LooseAndPacked, EffectResources, ::testing::Bool());
