/*
 * Checks CViewCamera against worked numbers: the aspect chosen by projection kind and wide-screen
 * flag, the frame LookAt builds, the matrices Apply hands to the render matrices, and point,
 * sphere and box tests against perspective and orthographic frustums. Results are read back
 * through global render-matrix getters. SetUp resets them, and TearDown restores the global
 * wide-screen flag and current camera that some tests change. The expected matrices are written
 * row by row, with the translation in the last row, so points multiply from the left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/World/CViewCamera.h"
#include "Support/VectorNear.h"

namespace {

// A right angle in radians; as the vertical field of view, tan of its half is 1.
const float kQuarterTurn = std::numbers::pi_v<float> / 2;

Vector4 CameraV(float x, float y, float z) { return {x, y, z, 0}; }

void ExpectMatrixNear(const Matrix4& actual, const Matrix4& expected) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], 1e-5f) << "element " << i;
}

// Fills the sixteen elements in the order listed, so each group of four literals below is one row.
Matrix4 Rows(std::initializer_list<float> elements) {
  Matrix4 matrix;
  int i = 0;
  for (float element : elements) matrix.m[i++] = element;
  return matrix;
}

// At the origin looking along y with z up, a right angle from top to bottom at 4:3:
// the frustum's sides rise one unit in z and 4/3 in x per unit along y.
std::unique_ptr<CViewCamera> StandardCamera() {
  // Near 1 and far 101 give a depth span of exactly 100, which keeps the projection terms round.
  auto camera = std::make_unique<CViewCamera>(1.0f, 101.0f);
  camera->SetProjection(PROJECTION_STANDARD, kQuarterTurn, 1.0f);
  return camera;
}

class CViewCameraTest : public ::testing::Test {
 protected:
  void SetUp() override { MatrixDefaults(); }
  void TearDown() override {
    // A camera constructed while this global is set starts wide-screen, so it must not leak into
    // later tests.
    g_Display.m_bWideScreen = false;
    SetCurrentCamera(nullptr);
  }
};

}  // namespace

TEST_F(CViewCameraTest, TheProjectionKindGivesTheAspect) {
  CViewCamera camera(1, 100);
  EXPECT_EQ(camera.GetKind(), PROJECTION_STANDARD);
  // The standard kind gives 4:3 and wide-screen gives 16:9. A custom kind takes the aspect passed
  // to it and clears wide-screen.
  EXPECT_EQ(camera.GetAspect(), 1.3333334f);
  camera.SetWideScreen(true);
  EXPECT_TRUE(camera.IsWideScreen());
  EXPECT_EQ(camera.GetAspect(), 1.7777778f);
  camera.SetKindAspect(PROJECTION_CUSTOM, 1.6f);
  EXPECT_FALSE(camera.IsWideScreen());
  EXPECT_EQ(camera.GetAspect(), 1.6f);
  camera.SetWideScreen(false);
  EXPECT_EQ(camera.GetAspect(), 1.3333334f);

  g_Display.m_bWideScreen = true;
  CViewCamera wide(1, 100);
  EXPECT_TRUE(wide.IsWideScreen());
  EXPECT_EQ(wide.GetAspect(), 1.7777778f);
}

TEST_F(CViewCameraTest, LookAtBuildsAnOrthonormalFrameWithRightFromForwardCrossUp) {
  CViewCamera camera(1, 100);
  ExpectVectorNear(camera.GetForward(), CameraV(0, 1, 0));
  ExpectVectorNear(camera.GetUp(), CameraV(0, 0, 1));
  ExpectVectorNear(camera.GetRight(), CameraV(1, 0, 0));

  // Right is forward cross up: (0,0,1) x (0,1,0) = (-1,0,0).
  EXPECT_TRUE(camera.LookAt(CameraV(0, 0, 0), CameraV(0, 0, 1), CameraV(0, 1, 0)));
  ExpectVectorNear(camera.GetForward(), CameraV(0, 0, 1));
  ExpectVectorNear(camera.GetRight(), CameraV(-1, 0, 0));
  ExpectVectorNear(camera.GetUp(), CameraV(0, 1, 0));

  // A slanted up vector is straightened; the eye's w is dropped.
  camera.LookAt({1, 2, 3, 1}, CameraV(1, 7, 3), CameraV(0, 1, 1));
  ExpectVectorNear(camera.GetEye(), CameraV(1, 2, 3));
  ExpectVectorNear(camera.GetTarget(), CameraV(1, 7, 3));
  ExpectVectorNear(camera.GetForward(), CameraV(0, 1, 0));
  ExpectVectorNear(camera.GetRight(), CameraV(1, 0, 0));
  ExpectVectorNear(camera.GetUp(), CameraV(0, 0, 1));
}

// The x scale is the y scale over the aspect: 1 / (4/3) = 0.75. The depth terms are far/(far-near)
// = 101/100 and -near*far/(far-near) = -1.01, so z = 1 maps to 0 and z = 101 to 1 after the divide
// by w.
TEST_F(CViewCameraTest, PerspectiveProjectionElements) {
  auto camera = StandardCamera();
  camera->Apply();
  ExpectMatrixNear(GetProjectionMatrix(), Rows({0.75f, 0, 0, 0,  //
                                                0, 1, 0, 0,      //
                                                0, 0, 1.01f, 1,  //
                                                0, 0, -1.01f, 0}));
  camera->SetKindAspect(PROJECTION_CUSTOM, 2.0f);
  camera->Apply();
  EXPECT_NEAR(GetProjectionMatrix().m[0], 0.5f, 1e-6f);
}

TEST_F(CViewCameraTest, OrthographicProjectionElements) {
  CViewCamera camera(1, 11);
  camera.m_bOrthographic = true;
  camera.m_fWidth = 4;
  camera.m_fHeight = 2;
  // The scales are 2/width and 2/height. Depth z*(-0.1) + 1.1 gives 1 at the near distance 1 and 0
  // at the far distance 11.
  camera.Apply();
  ExpectMatrixNear(GetProjectionMatrix(), Rows({0.5f, 0, 0, 0,   //
                                                0, 1, 0, 0,      //
                                                0, 0, -0.1f, 0,  //
                                                0, 0, 1.1f, 1}));
}

TEST_F(CViewCameraTest, TheViewMatrixTakesTheEyeToTheOriginAndForwardToZ) {
  CViewCamera camera(1, 100);
  camera.LookAt(CameraV(1, 2, 3), CameraV(1, 5, 3), CameraV(0, 0, 1));
  camera.Apply();
  // Right stays x, world z becomes view y, and world y becomes view z. The last row is minus the
  // eye dotted with each axis: -1, -3, -2.
  ExpectMatrixNear(GetViewMatrix(), Rows({1, 0, 0, 0,  //
                                          0, 0, 1, 0,  //
                                          0, 1, 0, 0,  //
                                          -1, -3, -2, 1}));
  // (1,5,4) minus the eye is (0,3,1) in world axes, which becomes (0,1,3) in view axes.
  const Vector3 target = TransformPoint(Vector3{1, 5, 4}, GetViewMatrix());
  EXPECT_NEAR(target.x, 0, 1e-6f);
  EXPECT_NEAR(target.y, 1, 1e-6f);
  EXPECT_NEAR(target.z, 3, 1e-6f);
}

// Both matrices go to the device layer on every call, but are rebuilt only after a change.
TEST_F(CViewCameraTest, ApplyRaisesBothVersionsButRebuildsOnlyWhatChanged) {
  auto camera = StandardCamera();
  camera->Apply();
  uint32_t projectionVersion = 0, viewVersion = 0;
  const Matrix4 projection = GetProjectionMatrix(&projectionVersion);
  const Matrix4 view = GetViewMatrix(&viewVersion);

  // Settings changed behind the camera's back, without raising its dirty flags.
  camera->m_fFov = 0.3f;
  camera->m_Eye = CameraV(5, 5, 5);
  camera->Apply();
  uint32_t version = 0;
  ExpectMatrixNear(GetProjectionMatrix(&version), projection);
  // Each Apply raises both versions by one even when neither matrix was rebuilt.
  EXPECT_EQ(version, projectionVersion + 1);
  ExpectMatrixNear(GetViewMatrix(&version), view);
  EXPECT_EQ(version, viewVersion + 1);

  camera->SetFov(kQuarterTurn / 2);
  camera->Apply();
  // Only the projection is rebuilt: its y scale is 1/tan(fov/2), here 1/tan of an eighth turn.
  EXPECT_NEAR(GetProjectionMatrix().m[5], 1 / std::tan(kQuarterTurn / 4), 1e-5f);
  ExpectMatrixNear(GetViewMatrix(), view);
  camera->LookAt(CameraV(0, 0, 0), CameraV(0, 0, 1), CameraV(0, 1, 0));
  camera->Apply();
  // The rebuilt view matrix starts with right.x, which is -1 for a camera looking along z with y
  // up.
  EXPECT_NEAR(GetViewMatrix().m[0], -1, 1e-6f);  // right.x
}

TEST_F(CViewCameraTest, DestroyingTheCurrentCameraLeavesNone) {
  auto current = std::make_unique<CViewCamera>(1, 100);
  auto other = std::make_unique<CViewCamera>(1, 100);
  EXPECT_FALSE(HasCurrentCamera());
  SetCurrentCamera(current.get());
  // Destroying another camera leaves the current one in place; destroying the current one clears
  // it.
  other.reset();
  EXPECT_EQ(GetCurrentCamera(), current.get());
  current.reset();
  EXPECT_FALSE(HasCurrentCamera());
  EXPECT_EQ(GetCurrentCamera(), nullptr);
}

// Screen x and y run from -1 to 1 and are clamped beyond that. x = 1 reaches the right edge at 4/3
// across per unit forward, and y = -1 reaches the top at +1 up. The ray keeps a forward length of
// 1 and is not normalized.
TEST_F(CViewCameraTest, ScreenRaysBlendTheCornersAndClampToTheEdges) {
  auto camera = StandardCamera();
  const float w = 4.0f / 3;
  const struct {
    float x, y;
    Vector4 ray;
  } cases[] = {
      {0, 0, CameraV(0, 1, 0)},
      {1, 0, CameraV(w, 1, 0)},
      {2, 0, CameraV(w, 1, 0)},
      {-1, -1, CameraV(-w, 1, 1)},
      {-7, -3, CameraV(-w, 1, 1)},
      {1, 1, CameraV(w, 1, -1)},
      {0.5f, 0.5f, CameraV(w / 2, 1, -0.5f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    ExpectVectorNear(camera->GetScreenRay(c.x, c.y), c.ray);
  }
  camera->LookAt(CameraV(1, 2, 3), CameraV(1, 3, 3), CameraV(0, 0, 1));
  // Eye (1,2,3) looking along y: the bottom-centre ray (0,1,-1) scaled by 10 and added to the eye
  // gives (1,12,-7).
  ExpectVectorNear(camera->ScreenToWorld(0, 1, 10), CameraV(1, 12, -7));
}

// At y = 50 the top and bottom planes sit at z = +-50 and the sides at x = +-66.7. The near and
// far planes are at y = 1 and y = 101.
TEST_F(CViewCameraTest, PointsAndSpheresAgainstThePerspectiveFrustum) {
  auto camera = StandardCamera();
  const struct {
    Vector4 point;
    bool visible;
  } points[] = {
      {CameraV(0, 50, 0), true},  {CameraV(0, 0.5f, 0), false}, {CameraV(0, 102, 0), false},
      {CameraV(0, 50, 49), true}, {CameraV(0, 50, 51), false},  {CameraV(0, 50, -51), false},
      {CameraV(66, 50, 0), true}, {CameraV(-68, 50, 0), false}, {CameraV(0, -50, 0), false},
  };
  for (const auto& c : points) {
    EXPECT_EQ(camera->IsPointVisible(c.point), c.visible) << c.point.x << ", " << c.point.y << ", " << c.point.z;
  }
  // (0, 50, 52) lies sqrt(2) outside the top plane.
  EXPECT_FALSE(camera->IsSphereVisible(CameraV(0, 50, 52), 1.4f));
  EXPECT_TRUE(camera->IsSphereVisible(CameraV(0, 50, 52), 1.5f));
}

TEST_F(CViewCameraTest, TheFrustumFollowsTheSettings) {
  auto camera = StandardCamera();
  EXPECT_FALSE(camera->IsPointVisible(CameraV(0, 150, 0)));
  camera->SetNearFar(1, 200);
  EXPECT_TRUE(camera->IsPointVisible(CameraV(0, 150, 0)));
  // With the field halved, tan(pi/8) puts the top at about 20.7 at y = 50. At 16:9 the side is
  // then about 36.8, between the tested 20 and 40.
  camera->SetFov(kQuarterTurn / 2);
  EXPECT_FALSE(camera->IsPointVisible(CameraV(0, 50, 49)));
  camera->SetWideScreen(true);
  EXPECT_TRUE(camera->IsPointVisible(CameraV(20, 50, 0)));
  EXPECT_FALSE(camera->IsPointVisible(CameraV(40, 50, 0)));
  camera->LookAt(CameraV(0, 0, 0), CameraV(0, -1, 0), CameraV(0, 0, 1));
  EXPECT_FALSE(camera->IsPointVisible(CameraV(0, 50, 0)));
  EXPECT_TRUE(camera->IsPointVisible(CameraV(0, -50, 0)));
}

// A box is hidden only when all its corners lie outside a single plane. The box around the whole
// frustum has corners outside different planes, so it is kept.
TEST_F(CViewCameraTest, ABoxIsHiddenOnlyWhenAllItsCornersAreBehindOnePlane) {
  auto camera = StandardCamera();
  const struct {
    Vector4 min, max;
    bool visible;
  } boxes[] = {
      {CameraV(-1, 49, -1), CameraV(1, 51, 1), true},             // inside
      {CameraV(-1, 49, 48), CameraV(1, 51, 60), true},            // across the top plane
      {CameraV(-1, 49, 51.5f), CameraV(1, 50, 60), false},        // above the top plane
      {CameraV(-1, -10, -1), CameraV(1, -5, 1), false},           // behind the eye
      {CameraV(-1, 200, -1), CameraV(1, 300, 1), false},          // beyond the far plane
      {CameraV(-500, -500, -500), CameraV(500, 500, 500), true},  // around the whole frustum
      {CameraV(70, 49, -1), CameraV(80, 51, 1), false},           // right of the frustum
      {CameraV(60, 49, -1), CameraV(80, 51, 1), true},            // reaching into it from the right
  };
  for (const auto& c : boxes) {
    EXPECT_EQ(camera->IsBoxVisible(c.min, c.max), c.visible) << c.min.x << ", " << c.min.y << ", " << c.min.z;
  }
}

TEST_F(CViewCameraTest, AnOrthographicFrustumIsABoxAroundTheViewAxis) {
  CViewCamera camera(1, 101);
  camera.m_bOrthographic = true;
  camera.m_fWidth = 10;
  camera.m_fHeight = 4;
  // Width 10 gives x within +-5. Height 4 around the eye's z of 1 gives z from -1 to 3. Depth runs
  // from y = 1 to y = 101.
  camera.LookAt(CameraV(0, 0, 1), CameraV(0, 1, 1), CameraV(0, 0, 1));
  const struct {
    Vector4 point;
    bool visible;
  } points[] = {
      {CameraV(4.9f, 50, 1), true},   {CameraV(5.1f, 50, 1), false},  {CameraV(-4.9f, 50, 1), true},
      {CameraV(-5.1f, 50, 1), false}, {CameraV(0, 50, 2.9f), true},   {CameraV(0, 50, 3.1f), false},
      {CameraV(0, 50, -0.9f), true},  {CameraV(0, 50, -1.1f), false}, {CameraV(0, 0.5f, 1), false},
      {CameraV(0, 102, 1), false},
  };
  for (const auto& c : points) {
    EXPECT_EQ(camera.IsPointVisible(c.point), c.visible) << c.point.x << ", " << c.point.y << ", " << c.point.z;
  }
}
