/*
 * Tests the global matrix store. Each matrix comes with a version number that MatrixDefaults sets
 * to 1 and that rises when an input changes. Derived matrices such as world-view-projection, the
 * world inverse and the environment texture matrix are rebuilt only after such a change.
 * ProjectToScreen maps view space onto the virtual screen at 256 units per view unit around 2048.
 * A frame scale narrows the projection and the 2D matrix while it is set, without altering the
 * projection stored underneath. The fixture resets the shared state before each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"

namespace {

// All 16 elements are compared within 1e-5, and a failure names the element that differs.
void ExpectMatrixNear(const Matrix4& actual, const Matrix4& expected) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], 1e-5f) << "element " << i;
}

// A rotation about a slanted axis followed by a translation: a typical rigid world matrix.
Matrix4 RigidWorld() {
  // The axis (1, 2, 3) is passed as it stands, with an angle of 0.7; elements 12 to 14 then take
  // the translation.
  Matrix4 world = Matrix4::RotationAxis(1, 2, 3, 0.7f);
  world.m[12] = 5;
  world.m[13] = -2;
  world.m[14] = 9;
  return world;
}

class RenderMatrices : public ::testing::Test {
 protected:
  // The matrices are global, so each test begins from the defaults.
  void SetUp() override { MatrixDefaults(); }
};

}  // namespace

TEST_F(RenderMatrices, DefaultsAreIdentityAtVersionOne) {
  uint32_t version = 0;
  ExpectMatrixNear(GetWorldMatrix(&version), Matrix4::Identity());
  EXPECT_EQ(version, 1u);
  // Slot 63 starts at identity and version 1, like the world slot.
  ExpectMatrixNear(GetMatrixSlot(63, &version), Matrix4::Identity());
  EXPECT_EQ(version, 1u);
  // The texture projection maps camera x, y in -1..1 to u, v in 0..1 with v downwards.
  SetViewMatrix(Matrix4::Identity());
  // With an identity view, camera x of -1 maps to u 0 and x of 1 to u 1, while y of 1 maps to v 0
  // and y of -1 to v 1.
  ExpectMatrixNear(GetEnvironmentTextureMatrix(), Matrix4::ScaleTranslate(0.5f, -0.5f, 1, 0.5f, 0.5f, 0));
}

TEST_F(RenderMatrices, DerivedMatricesAreRecomputedOnlyWhenAnInputChanged) {
  uint32_t first = 0, second = 0, third = 0;
  // Two reads with no change in between report the same version, which shows the product was not
  // rebuilt.
  GetWorldViewProjection(&first);
  GetWorldViewProjection(&second);
  EXPECT_EQ(first, second);
  SetProjectionMatrix(Matrix4::Scale(2));
  ExpectMatrixNear(GetWorldViewProjection(&third), Matrix4::Scale(2));
  // With identity world and view, the product is just the new projection, and the version rises by
  // exactly one.
  EXPECT_EQ(third, second + 1);
  SetViewMatrix(Matrix4::ScaleTranslate(1, 1, 1, 0, 0, 4));
  // The view's z offset of 4 comes out as 8, so the projection's scale of 2 is applied after the
  // view.
  ExpectMatrixNear(GetWorldViewProjection(), Matrix4::ScaleTranslate(2, 2, 2, 0, 0, 8));
  ExpectMatrixNear(GetViewProjection(), Matrix4::ScaleTranslate(2, 2, 2, 0, 0, 8));
}

TEST_F(RenderMatrices, TheWorldInverseUndoesARigidWorldMatrix) {
  SetWorldMatrix(RigidWorld());
  Matrix4 product;
  // Multiplying the world by its inverse gives the identity within the tolerance.
  MatrixMultiply(product, GetWorldMatrix(), GetWorldInverse());
  ExpectMatrixNear(product, Matrix4::Identity());
}

TEST_F(RenderMatrices, TheEnvironmentMatrixNormalisesTheRowsOfWorldView) {
  // The world's scale of 3 is divided out of the rows and its offset of 7 does not appear, so a
  // texture projection of (1, 1, 0, 0) leaves the identity.
  SetWorldMatrix(Matrix4::ScaleTranslate(3, 3, 3, 7, 7, 7));
  SetTextureProjection(1, 1, 0, 0);
  ExpectMatrixNear(GetEnvironmentTextureMatrix(), Matrix4::Identity());
}

TEST(ProjectToScreen, TheViewCentreLandsInTheMiddleOfTheVirtualScreen) {
  MatrixDefaults();
  Vector4 out = {1, 2, 3, 4};
  // The point at the view centre lands on 2048, 2048, keeps its depth and gets w = 1.
  ASSERT_TRUE(ProjectToScreen(Vector3{0, 0, 0.5f}, &out));
  EXPECT_FLOAT_EQ(out.x, 2048);
  EXPECT_FLOAT_EQ(out.y, 2048);
  EXPECT_FLOAT_EQ(out.z, 0.5f);
  EXPECT_FLOAT_EQ(out.w, 1);
  // An x of 0.5 moves 0.5 × 256 = 128 to the right of centre.
  ASSERT_TRUE(ProjectToScreen(Vector3{0.5f, 0.5f, 0}, &out));
  EXPECT_FLOAT_EQ(out.x, 2048 + 128);  // y up in view space is up on the screen
  EXPECT_FLOAT_EQ(out.y, 2048 - 128);
}

TEST(ProjectToScreen, APointAtOrBehindTheEyeIsNotProjected) {
  MatrixDefaults();
  // w = z: the eye at z = 0 looking down +z.
  Matrix4 perspective = Matrix4::Identity();
  // Setting m[11] to 1 and m[15] to 0 makes clip w equal the view z.
  perspective.m[11] = 1;
  perspective.m[15] = 0;
  SetProjectionMatrix(perspective);
  Vector4 out = {1, 2, 3, 4};
  // A w at zero or below is refused, and so is a tiny positive one; out keeps its old values each
  // time.
  for (float z : {-1.0f, 0.0f, 0.0001f}) {
    EXPECT_FALSE(ProjectToScreen(Vector3{0, 0, z}, &out)) << z;
    EXPECT_EQ(out.x, 1);
    EXPECT_EQ(out.w, 4);
  }
  // (1, 0, 2) gives clip x 1 and w 2, so x / w = 0.5 lands at 2176, and out.w holds 1 / w = 0.5.
  ASSERT_TRUE(ProjectToScreen(Vector3{1, 0, 2}, &out));
  EXPECT_FLOAT_EQ(out.x, 2048 + 128);
  EXPECT_FLOAT_EQ(out.w, 0.5f);
}

TEST_F(RenderMatrices, TheFrameScaleNarrowsTheProjectionAndThe2DScreenWhileItIsSet) {
  uint32_t before = 0, after = 0;
  SetProjectionMatrix(Matrix4::Scale(2));
  GetProjectionMatrix(&before);
  // A frame scale of 0.75 multiplies the projection's x scale, 2 × 0.75 = 1.5, and the rise in
  // version makes derived matrices rebuild.
  SetFrameScale(0.75f, 1.0f);
  ExpectMatrixNear(GetProjectionMatrix(&after), Matrix4::ScaleTranslate(1.5f, 2, 2, 0, 0, 0));
  EXPECT_GT(after, before);
  // A camera applied meanwhile is narrowed as well.
  SetProjectionMatrix(Matrix4::Scale(4));
  ExpectMatrixNear(GetProjectionMatrix(), Matrix4::ScaleTranslate(3, 4, 4, 0, 0, 0));
  // The virtual screen's edges, 1792 and 2304, stand at the frame's.
  ExpectMatrixNear(Get2DMatrix(), Matrix4::ScaleTranslate(0.75f / 256, -1.0f / 256, 1, -6, 8, 0));
  // Returning to 1, 1 gives back the Scale(4) camera set in the meantime, because the factor is
  // applied on read rather than stored.
  SetFrameScale(1, 1);
  ExpectMatrixNear(GetProjectionMatrix(), Matrix4::Scale(4));
  ExpectMatrixNear(Get2DMatrix(), Matrix4::ScaleTranslate(1.0f / 256, -1.0f / 256, 1, -8, 8, 0));
}
