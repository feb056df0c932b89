/*
 * Tests that rendering a terrain node sets the world matrix to its terrain's scale and translation
 * and leaves the shader manager's collection unset.
 */
#include "Framework/Scene/ksTerrainNode.h"

#include <gtest/gtest.h>

#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/Terrain.h"
#include "Fulcra/World/CViewCamera.h"

TEST(TerrainNode, DrawsItsTerrainWhereTheTerrainLies) {
  CShaderManager shaders;
  CViewCamera camera(1, 100);
  SetCurrentCamera(&camera);
  // The first vector is the translation (1, 2, 3) and the second the scale (2, 4, 8), as the
  // expected matrix shows.
  STerrain terrain = {{1, 2, 3, 0}, {2, 4, 8, 0}, {}};
  Kestrom::CTerrainNode node("terrain", &terrain);
  // Starting from identity, any matrix the node applies shows as the world matrix itself.
  SetWorldMatrix(Matrix4::Identity());
  node.Render();
  const Matrix4 expected = Matrix4::ScaleTranslate(2, 4, 8, 1, 2, 3);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(GetWorldMatrix().m[i], expected.m[i]) << "element " << i;
  // Rendering leaves the shader manager with no collection.
  EXPECT_EQ(shaders.m_pCollection, nullptr);
}
