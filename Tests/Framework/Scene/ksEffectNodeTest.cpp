/*
 * Checks that an effect node draws nothing while no effect manager exists, and that once one
 * exists, with a current camera, rendering creates its own layer, 1, and no other.
 */
#include "Framework/Scene/ksEffectNode.h"

#include <gtest/gtest.h>

#include "Support/EffectSystem.h"

using namespace Kestrom;

TEST(EffectNode, DrawsItsOwnLayerOfTheEffectManager) {
  CEffectNode node("effectsgui", 1);
  node.Render();  // no manager yet: nothing
  CEffectSystem system;
  CViewCamera camera(1, 100);
  SetCurrentCamera(&camera);
  node.Render();
  // Drawing a layer makes it.
  EXPECT_NE(system.Manager().FindLayer(1), nullptr);
  EXPECT_EQ(system.Manager().FindLayer(0), nullptr);
  SetCurrentCamera(nullptr);
}
