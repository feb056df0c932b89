/*
 * Tests the effect player under a running render engine, with a cooking kitchen whose effects node
 * maps scene points into layout space. Init builds one effect group per index, each on a scene
 * layer. Only the first two groups draw without a depth test. PlayAt restarts a single group at a
 * projected point. StartCelebration followed by Update drives the four bursts at indices 3 to 6
 * until the celebration's progress runs out, and its end kills them.
 */
#include "Src/Game/PN_EffectPlayer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Fulcra/Math/RandFloat.h"
#include "Fulcra/World/CDefaultRender.h"
#include "Src/Game/PN_SceneGroups.h"
#include "Support/RenderEngine.h"
#include "Tests/Game/CookingKit.h"

using namespace Pannato;

namespace {

// True unless some renderer element of the group tests depth, so a group with no renderer element
// at all also counts as drawn over everything.
bool DrawsOverEverything(const CEffectGroup& group) {
  for (CEffectBase* element : group.m_aElements) {
    if (element->GetKind() == ELEMENT_RENDERER && static_cast<CDefaultRender*>(element)->m_bDepthTest) return false;
  }
  return true;
}

// The group's place is read from its first element's position.
Vector3 Place(const CEffectGroup& group) { return group.m_aElements.front()->GetPosition(); }

}  // namespace

TEST(EffectPlayerGL, InitPlacesTheGroupsAndPlayAtRestartsOneAtTheProjectedPoint) {
  RunRenderEngine([] {
    SCookingKitchen k(0);
    CEffectPlayer player;
    player.Init();
    // The money's stars over the kitchen, the progress bar's star and the won day's bursts over
    // the HUD and its closing sign, a bought upgrade's over the shop.
    const int32_t kLayers[CEffectPlayer::kEffectCount] = {EFFECT_LAYER_KITCHEN, EFFECT_LAYER_HUD, EFFECT_LAYER_SCREENS,
                                                          EFFECT_LAYER_HUD,     EFFECT_LAYER_HUD, EFFECT_LAYER_HUD,
                                                          EFFECT_LAYER_HUD};
    for (int32_t i = 0; i < CEffectPlayer::kEffectCount; ++i) {
      const CEffectGroup& group = *player.GetEffect(i);
      // Only effects 0 and 1 skip the depth test; every later one is drawn in depth order.
      EXPECT_EQ(DrawsOverEverything(group), i < 2) << i;
      EXPECT_EQ(group.m_nLayer, kLayers[i]) << i;
    }
    // Index 7 lies past the seven effects listed above and gives null rather than a group.
    EXPECT_EQ(player.GetEffect(7), nullptr);
    const Vector4 point{0.5f, -0.25f, 0.0f, 0.0f};
    Vector4 projected;
    // PlayAt must place the group where this projection of the same point through the kitchen's
    // effects node lands, to within 1e-5 on x and y.
    ASSERT_TRUE(ProjectNodeToLayoutSpace(point, k.effects, projected));
    player.PlayAt(1, point);
    EXPECT_NEAR(Place(*player.GetEffect(1)).x, projected.x, 1e-5f);
    EXPECT_NEAR(Place(*player.GetEffect(1)).y, projected.y, 1e-5f);
    EXPECT_TRUE(player.GetEffect(1)->IsAlive());
    // Playing effect 1 leaves effect 2, which Init did not start, still dead.
    EXPECT_FALSE(player.GetEffect(2)->IsAlive());
  });
}

TEST(EffectPlayerGL, TheCelebrationFiresFourStaggeredBurstsForTwoSeconds) {
  RunRenderEngine([] {
    SCookingKitchen k(0);
    CEffectPlayer player;
    player.Init();
    // Killing every group first means any burst alive after an update was started by the
    // celebration itself.
    for (int32_t i = 0; i < CEffectPlayer::kEffectCount; ++i) player.GetEffect(i)->Kill();
    // Low on the screen, below where the closing sign's word ever comes.
    Vector4 lowest, highest;
    // The projections of scene y -0.8 and -0.58 bound where a burst may be placed on y.
    ASSERT_TRUE(ProjectNodeToLayoutSpace({0.0f, -0.8f, 0.0f, 0.0f}, k.effects, lowest));
    ASSERT_TRUE(ProjectNodeToLayoutSpace({0.0f, -0.58f, 0.0f, 0.0f}, k.effects, highest));
    // A fixed seed makes the bursts' random places the same on each run.
    SeedRandom(3);
    player.StartCelebration();
    const float kStarts[4] = {0.01f, 0.16f, 0.31f, 0.46f};
    bool started[4] = {};
    int updates = 0;
    float progress = 0.0f;
    // The cap of 300 updates stops a celebration that never ends from hanging the test.
    while (player.IsCelebrating() && updates < 300) {
      bool alive[4];
      for (int32_t i = 0; i < 4; ++i) alive[i] = player.GetEffect(3 + i)->IsAlive();
      player.Update(0.01f);
      // Mirrors the player's progress at half a unit per second, so a step of 0.01 adds 0.005 and
      // two seconds take 200 updates.
      progress += 0.01f * 0.5f;
      ++updates;
      for (int32_t i = 0; i < 4; ++i) {
        const CEffectGroup& burst = *player.GetEffect(3 + i);
        // Only a burst that was dead before this update and alive after it has just started.
        if (alive[i] || !burst.IsAlive()) continue;
        EXPECT_LT(progress, 0.65f) << i;
        if (!started[i]) {
          // A first start must fall in the update that first passes its start: burst 1, starting
          // at 0.16, is first seen alive with progress near 0.165.
          EXPECT_GT(progress, kStarts[i]) << i;
          EXPECT_LE(progress - 0.005f, kStarts[i]) << i << ": the first update past its start";
          started[i] = true;
        }
        // Even bursts play left of centre and odd ones right.
        EXPECT_EQ(Place(burst).x < 0.0f, i % 2 == 0) << i;
        EXPECT_GE(Place(burst).y, lowest.y - 1e-5f) << i;
        EXPECT_LE(Place(burst).y, highest.y + 1e-5f) << i;
      }
      // A finished burst may start again while the progress is below 0.65.
      if (progress < 0.6f && updates % 40 == 0) player.GetEffect(3)->Kill();
    }
    for (bool s : started) EXPECT_TRUE(s);
    // Its end ends the bursts still playing: none outlives it into the day's statistics.
    for (int32_t i = 0; i < 4; ++i) EXPECT_FALSE(player.GetEffect(3 + i)->IsAlive()) << i;
    EXPECT_FALSE(player.IsCelebrating());
    EXPECT_FLOAT_EQ(player.GetCelebrationProgress(), 0.0f);
    // Summing 0.005 in floats may end the celebration one update late, so 200 or 201 updates are
    // both accepted.
    EXPECT_GE(updates, 200);
    EXPECT_LE(updates, 201);
  });
}
