/*
 * Tests CEffectManager and CEffectGroup. Creating an effect from a read description builds the
 * instance's element list, and the tests check its order and the lookups by id and index. Groups
 * move between render layers, and effects are destroyed from the layer they stand in. UpdateAll
 * runs only instances whose emitter is alive or emitting, fills in layers up to the highest, and
 * can be held so that nothing advances. Other cases cover reports for a missing camera or missing
 * particle data, and how a group forwards play, stop, kill, position, material value, depth test
 * and tint to its elements.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fulcra/World/CDefaultRender.h"
#include "Fulcra/World/CEffectInstance.h"
#include "Fulcra/World/CElemStandartEmiter.h"
#include "Fulcra/World/CStandardMaterialElem.h"
#include "Fulcra/World/CViewCamera.h"
#include "Fulcra/World/SParticleData.h"
#include "Support/CaughtAssertions.h"
#include "Support/EffectSystem.h"

namespace {

// Lists the element kinds in the instance's own order.
std::vector<int32_t> Kinds(const CEffectInstance& instance) {
  std::vector<int32_t> kinds;
  for (const auto& element : instance.m_aElements) kinds.push_back(element->GetKind());
  return kinds;
}

class CEffectManagerTest : public ::testing::Test {
 protected:
  CEffectSystem m_System;
  // This member is initialised from m_System, so it must stay declared after m_System.
  CEffectManager& m_Manager = m_System.Manager();
};

}  // namespace

TEST_F(CEffectManagerTest, EmittersComeFirstTheRendererLastAndUnknownKindsMakeNothing) {
  // The file order is size, then an unknown kind 7, then spin, then the emitter. The instance puts
  // the emitter first, keeps the file order for the rest, drops the unknown kind and appends the
  // renderer, which gives four elements.
  CEffectDesc& desc = m_System.ReadOne(EffectFile(Section("StandardSize", 4, "") + Section("Future", 7, "") +
                                                  Section("StandardSpin", 5, "") + MovingEmitter(4, 1, 1)));
  m_System.Create(desc);
  const CEffectInstance& instance = *m_System.Instance(desc);
  EXPECT_EQ(Kinds(instance), (std::vector<int32_t>{ELEMENT_EMITTER, ELEMENT_SIZE, ELEMENT_SPIN, ELEMENT_RENDERER}));
  EXPECT_EQ(instance.m_pEmitter, instance.m_aElements.front().get());
  EXPECT_EQ(static_cast<CEffectBase*>(instance.m_pRenderer), instance.m_aElements.back().get());
  EXPECT_EQ(m_Manager.GetElementCount(desc.m_nId), 4u);
  // An unknown id quietly gives 0 and null. A known id with an index past its last element gives
  // null and raises one assertion.
  EXPECT_EQ(m_Manager.GetElementCount(desc.m_nId + 100), 0u);
  EXPECT_EQ(m_Manager.GetElement(desc.m_nId + 100, 0), nullptr);
  SCaughtAssertions assertions;
  EXPECT_EQ(m_Manager.GetElement(desc.m_nId, 4), nullptr);
  EXPECT_EQ(assertions.messages.size(), 1u);
}

TEST_F(CEffectManagerTest, CreatingAgainReadsTheParametersWithoutDuplicatingElements) {
  CEffectDesc& desc =
      m_System.ReadOne(EffectFile(MovingEmitter(4, 1, 1) + Section("StandardSize", 4, FloatParam("width", 2))));
  m_System.Create(desc);
  CEffectInstance* instance = m_System.Instance(desc);
  // Both parameters are changed in the description itself, so the second Create reads them. The
  // test checks only the new birth rate.
  CEffectParams::SetFloat(desc, "StandardSize", "width", 5);
  CEffectParams::SetFloat(desc, "StandartEmiter", "BirthRate", 8);
  m_System.Create(desc);
  // The second Create reuses the same instance and the same single entry in layer 0; it does not
  // add one.
  EXPECT_EQ(m_System.Instance(desc), instance);
  EXPECT_EQ(Kinds(*instance), (std::vector<int32_t>{ELEMENT_EMITTER, ELEMENT_SIZE, ELEMENT_RENDERER}));
  EXPECT_EQ(instance->m_pEmitter->m_fBirthRate, 8.0f);
  EXPECT_EQ(m_Manager.FindLayer(0)->size(), 1u);
}

TEST_F(CEffectManagerTest, AGroupMovesToTheLayerGivenOnce) {
  CEffectDesc& first = m_System.ReadOne(EffectFile(MovingEmitter(4, 1, 1)));
  CEffectDesc& second = m_System.ReadOne(EffectFile(MovingEmitter(4, 1, 1)));
  CEffectGroup& group = m_System.Create(first);
  m_System.Create(second);
  // The move takes the group's instance out of layer 0 and leaves the second effect there.
  m_Manager.MoveGroupToLayer(group, 1);
  EXPECT_EQ(group.m_nLayer, 1);
  EXPECT_EQ(*m_Manager.FindLayer(0), std::vector<CEffectInstance*>{m_System.Instance(second)});
  EXPECT_EQ(*m_Manager.FindLayer(1), std::vector<CEffectInstance*>{m_System.Instance(first)});
  // Moving to the layer the group already stands in changes nothing and does not duplicate it.
  m_Manager.MoveGroupToLayer(group, 1);
  EXPECT_EQ(m_Manager.FindLayer(1)->size(), 1u);
  EXPECT_EQ(m_Manager.FindLayer(0)->size(), 1u);
  // On from there, it leaves the layer it stood in.
  m_Manager.MoveGroupToLayer(group, 2);
  EXPECT_EQ(group.m_nLayer, 2);
  EXPECT_TRUE(m_Manager.FindLayer(1)->empty());
  EXPECT_EQ(*m_Manager.FindLayer(2), std::vector<CEffectInstance*>{m_System.Instance(first)});
  EXPECT_EQ(m_Manager.FindLayer(0)->size(), 1u);
  // Destroying it with the layer it was made in still takes it out of the layer it stands in.
  m_Manager.DestroyEffect(first, 0);
  EXPECT_TRUE(m_Manager.FindLayer(2)->empty());
  EXPECT_EQ(m_System.Instance(first), nullptr);
  // The first effect is already gone, so this destroy touches nothing and the second effect
  // survives.
  m_Manager.DestroyEffect(first, 1);  // nothing left to destroy
  EXPECT_NE(m_System.Instance(second), nullptr);
}

TEST_F(CEffectManagerTest, TheUpdateVisitsEveryLayerUpToTheHighest) {
  CViewCamera camera(1, 100);
  SetCurrentCamera(&camera);
  // Rendering creates only the layers it is asked for, 0 and 3, which makes two layers. The camera
  // keeps RenderLayer from reporting.
  m_Manager.RenderLayer(0);
  m_Manager.RenderLayer(3);
  EXPECT_EQ(m_Manager.GetLayerCount(), 2u);
  // The update fills in layers 1 and 2 up to the highest, making four, and all of them are empty.
  m_Manager.UpdateAll(0.1f);
  EXPECT_EQ(m_Manager.GetLayerCount(), 4u);
  for (int32_t layer = 0; layer < 4; ++layer)
    EXPECT_TRUE(m_Manager.FindLayer(layer) && m_Manager.FindLayer(layer)->empty()) << layer;
  SetCurrentCamera(nullptr);
}

TEST_F(CEffectManagerTest, OnlyInstancesWithAnAliveOrEmittingEmitterRun) {
  CEffectDesc& looping = m_System.ReadOne(EffectFile(MovingEmitter(4, 10, 1, IntParam("Effect_Loop", 1))));
  CEffectDesc& oneShot = m_System.ReadOne(EffectFile(MovingEmitter(4, 10, 1)));
  CEffectDesc& noEmitter = m_System.ReadOne(EffectFile(Section("StandardSpin", 5, FloatParam("angle", 90))));
  for (CEffectDesc* desc : {&looping, &oneShot, &noEmitter}) m_System.Create(*desc);
  // The looping effect emits without Play and, at 10 per second, fills its 4 slots in 0.5 s. The
  // one-shot effect was never played, and the effect without an emitter never runs.
  m_Manager.UpdateAll(0.5f);
  EXPECT_EQ(m_System.CountAlive(looping), 4);
  EXPECT_EQ(m_System.CountAlive(oneShot), 0);
  EXPECT_FALSE(m_System.Instance(oneShot)->IsRunning());
  EXPECT_FALSE(m_System.Instance(noEmitter)->IsRunning());
  // Once played, the one-shot effect is asked for 5 births in 0.5 s, and all 4 slots fill.
  m_System.Emitter(oneShot)->Play();
  m_Manager.UpdateAll(0.5f);
  EXPECT_EQ(m_System.CountAlive(oneShot), 4);
}

TEST_F(CEffectManagerTest, DrawingWithoutACameraIsReportedAndDrawsNothing) {
  SCaughtAssertions assertions;
  m_Manager.RenderLayer(0);
  // With no current camera, RenderLayer raises exactly this one message.
  EXPECT_EQ(assertions.messages, std::vector<std::string>{"effects drawn without a camera"});
}

TEST_F(CEffectManagerTest, AMissingIdHasNoParticleDataAndAddsNone) {
  SCaughtAssertions assertions;
  // Each lookup of a missing id reports again, which shows that the first failed lookup left no
  // entry behind.
  EXPECT_EQ(GetParticleData(12345), nullptr);
  EXPECT_EQ(GetParticleData(12345), nullptr);
  EXPECT_EQ(assertions.messages, (std::vector<std::string>{"no particle data", "no particle data"}));
}

TEST_F(CEffectManagerTest, TheGroupReachesItsElementsByKind) {
  // At 10 births per second, the 0.2 s update below spawns 2 particles.
  CEffectDesc& desc = m_System.ReadOne(EffectFile(MovingEmitter(10, 10, 5) + Section("StandardMaterial", 2, "")));
  CEffectGroup& group = m_System.Create(desc);
  CElemStandartEmiter& emitter = *m_System.Emitter(desc);
  EXPECT_FALSE(group.IsAlive());
  group.Play();
  EXPECT_TRUE(group.IsAlive());
  m_Manager.UpdateAll(0.2f);
  EXPECT_EQ(m_System.CountAlive(desc), 2);
  // Stop ends emission only; the group stays alive while its particles live.
  group.Stop();
  EXPECT_FALSE(emitter.IsEmitting());
  EXPECT_TRUE(group.IsAlive());  // its particles live on
  // Kill takes the particles at once, and the next update leaves the group no longer alive.
  group.Kill();
  EXPECT_EQ(m_System.CountAlive(desc), 0);
  m_Manager.UpdateAll(0.1f);
  EXPECT_FALSE(group.IsAlive());

  group.SetPosition({1, 2, 3, 0});
  EXPECT_EQ(emitter.GetPosition().y, 2.0f);
  group.SetMaterialValue(0.5f);
  // Element 1 is the material section, the next element after the emitter.
  EXPECT_EQ(static_cast<CStandardMaterialElem*>(group.m_aElements[1])->m_fAlphaMultiplier, 0.5f);
  group.DisableDepthTest();
  EXPECT_FALSE(m_System.Instance(desc)->m_pRenderer->m_bDepthTest);
  // The tint is stored in each element as single bytes from lowest to highest: 0x10, 0x00, 0xFF,
  // 0x80.
  group.SetTint(0x80FF0010);
  for (CEffectBase* element : group.m_aElements) {
    EXPECT_TRUE(element->m_bTint);
    EXPECT_EQ((std::vector<int>{element->m_aTint[0], element->m_aTint[1], element->m_aTint[2], element->m_aTint[3]}),
              (std::vector<int>{0x10, 0x00, 0xFF, 0x80}));
  }
  // A group made from an id alone has no elements and is not alive.
  CEffectGroup empty(7);
  EXPECT_FALSE(empty.IsAlive());
}

namespace {

// Each particle's age, dead ones at 0: what an update moves on.
std::vector<float> Ages(const SParticleData& shared) {
  std::vector<float> ages;
  for (int32_t i = 0; i < shared.m_nParticleCount; ++i)
    ages.push_back(shared.m_pParticles[i].m_bAlive ? shared.m_pParticles[i].m_fAge : 0.0f);
  return ages;
}

}  // namespace

TEST_F(CEffectManagerTest, HeldEveryLayerStandsStillAndGoesOnFromThereWhenLetGo) {
  CEffectDesc& world = m_System.ReadOne(EffectFile(MovingEmitter(10, 10, 5, IntParam("Effect_Loop", 1))));
  CEffectDesc& overlay = m_System.ReadOne(EffectFile(MovingEmitter(10, 10, 5, IntParam("Effect_Loop", 1))));
  m_System.Create(world);
  // The two effects stand in different layers, so holding is seen to cover more than one layer.
  m_Manager.MoveGroupToLayer(m_System.Create(overlay), 1);
  m_Manager.UpdateAll(0.25f);
  m_Manager.SetHeld(true);
  EXPECT_TRUE(m_Manager.IsHeld());
  const std::vector<float> worldAges = Ages(*m_System.Shared(world)), overlayAges = Ages(*m_System.Shared(overlay));
  // Both effects must have live particles, or the frozen-age comparisons below would compare
  // nothing but zeros.
  ASSERT_GT(m_System.CountAlive(world) * m_System.CountAlive(overlay), 0);
  // Four held updates of 0.25 s leave every age and each emitter's time where the first update put
  // them.
  for (int frame = 0; frame < 4; ++frame) m_Manager.UpdateAll(0.25f);
  EXPECT_EQ(Ages(*m_System.Shared(world)), worldAges);
  EXPECT_EQ(Ages(*m_System.Shared(overlay)), overlayAges);
  for (const CEffectDesc* desc : {&world, &overlay}) EXPECT_FLOAT_EQ(m_System.Emitter(*desc)->m_fEmitterTime, 0.25f);
  m_Manager.SetHeld(false);
  // After release, one update carries the emitter time from 0.25 to 0.5, so no held time is made
  // up.
  m_Manager.UpdateAll(0.25f);
  for (const CEffectDesc* desc : {&world, &overlay}) EXPECT_FLOAT_EQ(m_System.Emitter(*desc)->m_fEmitterTime, 0.5f);
}
