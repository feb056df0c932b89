/*
 * Tests a CEffectWCam named "effects" on layer 1, with a camera resource created through
 * CGuiLayouts attached in SetUp. They check that the node's camera copies the resource's view at a
 * 4:3 aspect, that rendering restores the current camera, and how ProjectNodeToLayoutSpace maps a
 * point under a standard and a wide-screen scene camera.
 */
#include "Src/Gui/PN_EffectWCam.h"

#include <gtest/gtest.h>

#include "Fulcra/Render/RenderMatrices.h"
#include "Tests/Gui/GuiLayouts.h"

using namespace Pannato;

namespace {

const float kPi = 3.14159265f;

class EffectCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pCamera = static_cast<Kestrom::CResourceCamera*>(
        m_Layouts.m_Resources.Create("<Camera Name='EffectCamera' FileName='EffectCamera'/>"));
    m_Node.AttachCamera(m_pCamera);
  }
  // Tests make a local scene camera current; clearing it here keeps the global from pointing at
  // one already destroyed.
  void TearDown() override { SetCurrentCamera(nullptr); }

  CGuiLayouts m_Layouts;
  Kestrom::CResourceCamera* m_pCamera = nullptr;
  CEffectWCam m_Node{"effects", 1};
};

}  // namespace

TEST_F(EffectCamera, TheNodesCameraCopiesTheResourcesViewAtFourToThree) {
  const CViewCamera& camera = m_Node.GetCamera();
  EXPECT_EQ(m_Node.m_nLayer, 1);
  EXPECT_EQ(m_Node.GetCameraResource(), m_pCamera);
  EXPECT_EQ(camera.GetKind(), PROJECTION_CUSTOM);
  // Exactly the float nearest 4/3, whatever the window's shape.
  EXPECT_EQ(camera.GetAspect(), 1.3333334f);
  EXPECT_NEAR(camera.GetFov(), kPi / 4, 1e-6f);
  EXPECT_NEAR(camera.GetEye().z, 2.405f, 1e-6f);
  EXPECT_NEAR(camera.GetUp().y, 1.0f, 1e-6f);
}

TEST_F(EffectCamera, RenderingRestoresTheCurrentCamera) {
  CViewCamera scene(0.01f, 1000.0f);
  scene.LookAt({0, 5, 5, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
  SetCurrentCamera(&scene);
  m_Node.Render();
  EXPECT_EQ(GetCurrentCamera(), &scene);
}

TEST_F(EffectCamera, WorldPointsLandOnTheLayoutPlaneThroughTheScreen) {
  const struct {
    int32_t kind;
    float xScale;
  } kCases[] = {{PROJECTION_STANDARD, 1.0f}, {PROJECTION_WIDE_SCREEN, 0.75f}};
  for (const auto& c : kCases) {
    CViewCamera scene(0.01f, 1000.0f);
    // The scene camera sits where the node's does (z 2.405, fov pi/4). The standard projection
    // leaves the point as it is; the wide-screen one scales x by 0.75, so 0.5 lands at 0.375 and y
    // stays -0.25.
    scene.LookAt({0, 0, 2.405f, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
    scene.SetProjection(c.kind, kPi / 4, 1.0f);
    SetCurrentCamera(&scene);
    scene.Apply();
    Vector4 out = {};
    ASSERT_TRUE(ProjectNodeToLayoutSpace({0.5f, -0.25f, 0, 0}, m_Node, out));
    EXPECT_NEAR(out.x, 0.5f * c.xScale, 1e-4f) << c.kind;
    EXPECT_NEAR(out.y, -0.25f, 1e-4f) << c.kind;
    EXPECT_NEAR(out.z, 0.0f, 1e-4f) << c.kind;
  }
}
