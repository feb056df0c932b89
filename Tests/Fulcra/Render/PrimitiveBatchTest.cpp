/*
 * Checks the CPU side of the primitive batches. Colour bytes are doubled, held at 255 and packed
 * into a word. A 2D or 3D quad goes into the global vertex arrays as two triangles that share its
 * first and third corners. The 2D array can be emptied and freed. Ending a batch whose vertex
 * count doesn't fit its shape exits the process with a message naming the source file and the
 * count. The batches are global, so each test starts with a Begin call.
 */
#include <gtest/gtest.h>

#include "Fulcra/Render/CTriangle2D.h"
#include "Fulcra/Render/CTriangle3D.h"
#include "Fulcra/Render/Sprite2D.h"

// Each argument is doubled and held at 255: 100 gives 200 and 127 gives 254, but 128 would give
// 256 and stops at 255.
TEST(BatchColor, ArgumentsOfHalfIntensityAreStoredDoubled) {
  const struct {
    uint8_t argument, stored;
  } kCases[] = {{0, 0}, {100, 200}, {127, 254}, {128, 255}, {200, 255}, {255, 255}};
  for (const auto& c : kCases) EXPECT_EQ(DoubleColorByte(c.argument), c.stored) << int(c.argument);
  // Red 128 doubles to 0xFF, green 64 to 0x80, blue stays 0 and alpha 32 becomes 0x40; alpha goes
  // in the top byte, then red, green and blue, giving 0x40FF8000.
  EXPECT_EQ(PackDoubledColor(128, 64, 0, 32), 0x40FF8000u);
}

TEST(TriBatch2D, AQuadIsTwoTrianglesWithItsTextureCorners) {
  TriBatch2D_Begin(nullptr);
  // The colour bytes are red 128, green 64, blue 32 and alpha 128; doubled they give the
  // 0xFFFF8040 every vertex carries.
  TriBatch2D_AddQuad(128, 64, 32, 128, {1, 2}, {3, 4}, {5, 6}, {7, 8});
  ASSERT_EQ(g_Triangles2D.GetCount(), 6u);
  // The triangles are corners 0, 1, 2 and 0, 2, 3, and the texture corners run (0,0), (0,1),
  // (1,1), (1,0) around the quad.
  const float kExpected[6][4] = {{1, 2, 0, 0}, {3, 4, 0, 1}, {5, 6, 1, 1}, {1, 2, 0, 0}, {5, 6, 1, 1}, {7, 8, 1, 0}};
  for (int i = 0; i < 6; ++i) {
    const SDeviceVertex& v = g_Triangles2D[i];
    EXPECT_EQ((std::vector<float>{v.x, v.y, v.u, v.v}), std::vector<float>(kExpected[i], kExpected[i] + 4)) << i;
    EXPECT_EQ(v.z, 0);
    EXPECT_EQ(v.nColor, 0xFFFF8040u);
  }
  // Reserve empties the batch but keeps room for at least 304 vertices; ReleasePrimitiveBatches
  // then frees the storage and clears the pointer.
  TriBatch2D_Reserve();
  EXPECT_EQ(g_Triangles2D.GetCount(), 0u);
  EXPECT_GE(g_Triangles2D.GetCapacity(), 304u);
  ReleasePrimitiveBatches();
  EXPECT_EQ(g_Triangles2D.GetCapacity(), 0u);
  EXPECT_EQ(g_Triangles2D.GetData(), nullptr);
}

TEST(TriBatch3D, AQuadIsTwoWhiteTrianglesWithItsTextureCorners) {
  TriBatch3D_Begin(nullptr);
  // The 3D quad takes texture corners (0,1), (0,0), (1,0), (1,1) in the same 0, 1, 2 and 0, 2, 3
  // split, and every vertex is opaque white.
  TriBatch3D_AddQuad({0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1});
  ASSERT_EQ(g_Triangles3D.GetCount(), 6u);
  const float kUV[6][2] = {{0, 1}, {0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(g_Triangles3D[i].u, kUV[i][0]) << i;
    EXPECT_EQ(g_Triangles3D[i].v, kUV[i][1]) << i;
    EXPECT_EQ(g_Triangles3D[i].nColor, 0xFFFFFFFFu);
  }
}

// Each block runs in a child process that must exit with code 1 and end stderr with the file, line
// and count; 2D vertices must make whole triangles, so four or none fail, and the rectangle plus
// one point leaves three sprite points.
TEST(PrimitiveBatchDeathTest, BatchesOfBrokenShapesAreFatal) {
  EXPECT_EXIT(
      {
        TriBatch2D_Begin(nullptr);
        TriBatch2D_AddVertex(1, 2, 3, 0, 0);
        TriBatch2D_AddVertex(1, 2, 3, 0, 0);
        TriBatch2D_AddVertex(1, 2, 3, 0, 0);
        TriBatch2D_AddVertexUV(128, 0, 0, 0, 0);
        TriBatch2D_End();
      },
      testing::ExitedWithCode(1), "(^|/)CTriangle2D\\.cpp\\([0-9]+\\): Not enough tri points:4\n$");
  EXPECT_EXIT(
      {
        TriBatch2D_Begin(nullptr);
        TriBatch2D_End();
      },
      testing::ExitedWithCode(1), "CTriangle2D\\.cpp\\([0-9]+\\): Not enough tri points:0\n$");
  EXPECT_EXIT(
      {
        TriBatch3D_Begin(nullptr);
        TriBatch3D_End();
      },
      testing::ExitedWithCode(1), "(^|/)CTriangle3D\\.cpp\\([0-9]+\\): No vertices were added\\.\n$");
  EXPECT_EXIT(
      {
        Sprite2D_Begin(nullptr);
        Sprite2D_AddRect({0, 0}, {1, 1});
        Sprite2D_AddPoint(2, 2);
        Sprite2D_End();
      },
      testing::ExitedWithCode(1), "(^|/)Sprite2D\\.cpp\\([0-9]+\\): Not enough sprite points:3\n$");
}
