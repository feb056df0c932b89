/*
 * Tests a 3D sprite node's defaults, that its position keeps no w, and that an undefined render
 * method is fatal.
 */
#include "Framework/Scene/ksSprite3DNode.h"

#include <gtest/gtest.h>

using namespace Kestrom;

TEST(Sprite3DNode, StartsFacingTheCameraAndKeepsPositionsWithoutW) {
  CSprite3DNode node("sprite");
  EXPECT_EQ(node.m_nRenderMethod, CSprite3DNode::RENDER_BILLBOARD);
  EXPECT_EQ(node.m_nAddressU, uint32_t{ADDRESS_CLAMP});
  EXPECT_EQ(node.m_nAddressV, uint32_t{ADDRESS_CLAMP});
  // The w of 4 reads back as 0.
  node.SetPosition({1, 2, 3, 4});
  const Vector4 position = node.GetPosition();
  EXPECT_EQ(position.x, 1);
  EXPECT_EQ(position.y, 2);
  EXPECT_EQ(position.z, 3);
  EXPECT_EQ(position.w, 0);
}

// 2 is not a defined render method, so Render exits with code 1 and names its source file.
TEST(Sprite3DNodeDeathTest, AnUnknownRenderMethodIsFatal) {
  EXPECT_EXIT(
      {
        CSprite3DNode node("sprite");
        node.m_nRenderMethod = 2;
        node.Render();
      },
      testing::ExitedWithCode(1), "ksSprite3DNode\\.cpp\\([0-9]+\\): render method not defined");
}
