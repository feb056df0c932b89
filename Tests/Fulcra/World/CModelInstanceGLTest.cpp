// The demo models drawn by their instances on a real device, under a camera looking along y
// with z up (x to the right) with a square view, the depth test as the scene sets it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CResource.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/ShaderLighting.h"
#include "Fulcra/World/CAnimator_KeyframedSkeleton.h"
#include "Fulcra/World/CModelInstance.h"
#include "Fulcra/World/CModelLibrary.h"
#include "Fulcra/World/CViewCamera.h"
#include "Support/GLDeviceFixture.h"
#include "Support/MaterialContent.h"
#include "Tools/ContentBuilder/Writers/BanWriter.h"
#include "Tools/ContentBuilder/Writers/DemoModels.h"

using namespace Platform::Gfx;

namespace {

const float kPi = 3.14159265f;

class CModelInstanceGLTest : public TestSupport::GLDeviceTest {
 protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    g_pDevice = m_pDevice;
    MatrixDefaults();
    ResetShaderLighting();
    SetAmbientColor(1, 1, 1);
    g_pFrameTimer = &m_Timer;
    m_Timer.Set(0, 0);
    m_pContent = std::make_unique<CMaterialContent>();
    for (const SArchiveFile& file : MakeDemoModels()) {
      m_pContent->AddFile(file.m_szPath, file.m_aData);
    }
    m_pContent->AddMaterial("DemoCrate", CMaterialContent::Material("Texture1", "White.MPT"));
    m_pContent->AddMaterial("DemoSkin", CMaterialContent::Material("Texture1Skin", "White.MPT"));
    m_pLibrary = std::make_unique<CModelLibrary>();
    m_pCamera = std::make_unique<CViewCamera>(0.1f, 100.0f);
  }

  void TearDown() override {
    m_Instances.clear();
    m_Animators.clear();
    m_pLibrary.reset();
    m_pCamera.reset();
    m_pContent.reset();
    EXPECT_EQ(GetDeviceResourceCount(), 0u);
    g_pFrameTimer = nullptr;
    g_pDevice = nullptr;
    GLDeviceTest::TearDown();
  }

  CModelInstance& Instance(const char* model) {
    m_Instances.push_back(std::make_unique<CModelInstance>(m_pLibrary->GetModel(model)));
    return *m_Instances.back();
  }

  // The arm as a skeleton, its middle bone turned about y (down the screen) by the angle.
  CAnimator& Bend(float angle) {
    SBanFile file;
    SBanTrack middle;
    middle.name = "ArmMiddle";
    middle.rotationKeys = {{0, {0, std::sin(angle / 2), 0, std::cos(angle / 2)}}};
    file.tracks = {middle};
    const std::string name = "Bend" + std::to_string(m_Animators.size()) + ".ban";
    const std::vector<uint8_t> bytes = WriteBAN(file);
    m_pContent->AddFile(name, bytes);
    m_Animators.push_back(std::make_unique<CAnimator_KeyframedSkeleton>(name.c_str()));
    return *m_Animators.back();
  }

  // A field of view of 90 degrees shows 16 pixels a unit 2 units away.
  void BeginFrame(const Vector4& eye, const Vector4& target, float fov = kPi / 2) {
    m_pDevice->Clear(CLEAR_TARGET | CLEAR_ZBUFFER, TestSupport::kBlack, 1.0f, 0);
    ResetDepthAndBlendStates();
    m_pCamera->SetProjection(PROJECTION_CUSTOM, fov, 1);
    m_pCamera->LookAt(eye, target, {0, 0, 1, 0});
    m_pCamera->Apply();
  }

  static void Draw(CModelInstance& instance) {
    instance.Update();
    instance.Render();
  }

  // Drawn on: any channel well above the black background.
  void ExpectDrawn(const std::vector<uint32_t>& pixels, uint32_t x, uint32_t y, bool drawn) const {
    const uint32_t pixel = PixelAt(pixels, x, y);
    const bool lit = (pixel & 0xFF) > 0x40 || (pixel >> 8 & 0xFF) > 0x40 || (pixel >> 16 & 0xFF) > 0x40;
    EXPECT_EQ(lit, drawn) << "at " << x << ", " << y << std::hex << ": " << pixel;
  }

  CFrameTimer m_Timer;
  std::unique_ptr<CMaterialContent> m_pContent;
  std::unique_ptr<CModelLibrary> m_pLibrary;
  std::unique_ptr<CViewCamera> m_pCamera;
  std::vector<std::unique_ptr<CAnimator>> m_Animators;
  std::vector<std::unique_ptr<CModelInstance>> m_Instances;
};

}  // namespace

// From 3 units in front of the crate (a unit box), with a view of 60 degrees, its front face
// spans the middle third of the view; moved one unit right it leaves the middle for the right
// side.
TEST_F(CModelInstanceGLTest, TheCrateStandsWhereTheCameraAndItsPositionPutIt) {
  CModelInstance& crate = Instance("Models\\DemoCrate");
  const float kSixty = kPi / 3;
  BeginFrame({0, -3, 0, 0}, {0, 0, 0, 0}, kSixty);
  Draw(crate);
  std::vector<uint32_t> pixels = ReadBack();
  ExpectDrawn(pixels, 32, 32, true);
  ExpectDrawn(pixels, 24, 40, true);
  ExpectDrawn(pixels, 6, 32, false);
  ExpectDrawn(pixels, 58, 32, false);
  EXPECT_EQ(PixelAt(pixels, 32, 32), TestSupport::kWhite);

  crate.m_Position = {1, 0, 0, 0};
  BeginFrame({0, -3, 0, 0}, {0, 0, 0, 0}, kSixty);
  Draw(crate);
  pixels = ReadBack();
  ExpectDrawn(pixels, 32, 32, false);
  ExpectDrawn(pixels, 52, 32, true);

  BeginFrame({1, -3, 0, 0}, {1, 0, 0, 0}, kSixty);
  Draw(crate);
  ExpectDrawn(ReadBack(), 32, 32, true);
}

// The arm from 2 units in front of its middle: the segments' middles at x 0.5, 1.5 and 2.5 fall
// on pixels 16, 32 and 48 of the middle row. Bent a quarter turn at the middle bone, the middle
// and tip segments hang down from x 1 (pixel 24) while the root's stays.
TEST_F(CModelInstanceGLTest, BendingTheMiddleBoneMovesOnlyWhatIsWeightedToIt) {
  CModelInstance& straight = Instance("Models\\DemoArm");
  straight.PlayAnimation(&Bend(0), 0, 1);
  BeginFrame({1.5f, -2, 0, 0}, {1.5f, 0, 0, 0});
  Draw(straight);
  std::vector<uint32_t> pixels = ReadBack();
  for (uint32_t x : {16u, 32u, 48u}) ExpectDrawn(pixels, x, 32, true);
  ExpectDrawn(pixels, 24, 44, false);

  CModelInstance& bent = Instance("Models\\DemoArm");
  bent.PlayAnimation(&Bend(kPi / 2), 0, 1);
  BeginFrame({1.5f, -2, 0, 0}, {1.5f, 0, 0, 0});
  Draw(bent);
  pixels = ReadBack();
  ExpectDrawn(pixels, 16, 32, true);
  ExpectDrawn(pixels, 32, 32, false);
  ExpectDrawn(pixels, 48, 32, false);
  ExpectDrawn(pixels, 24, 44, true);
  ExpectDrawn(pixels, 24, 56, true);
}

// One model, two poses in one frame: the straight arm one unit up, the bent one below it.
TEST_F(CModelInstanceGLTest, TwoInstancesOfOneModelDrawTheirOwnPoses) {
  CModelInstance& straight = Instance("Models\\DemoArm");
  CModelInstance& bent = Instance("Models\\DemoArm");
  straight.PlayAnimation(&Bend(0), 0, 1);
  bent.PlayAnimation(&Bend(kPi / 2), 0, 1);
  straight.m_Position = {0, 0, 1, 0};
  BeginFrame({1.5f, -2, 0, 0}, {1.5f, 0, 0, 0});
  Draw(straight);
  Draw(bent);
  const std::vector<uint32_t> pixels = ReadBack();
  for (uint32_t x : {16u, 32u, 48u}) ExpectDrawn(pixels, x, 16, true);
  ExpectDrawn(pixels, 16, 32, true);
  ExpectDrawn(pixels, 32, 32, false);
  ExpectDrawn(pixels, 24, 44, true);
}

// Geometry, materials and textures are device resources: released and restored between two
// frames, the instances draw the same pixels. From 3 units away a unit is 10.7 pixels: the
// crate up and to the left, the arm's root along the middle row left of the middle.
TEST_F(CModelInstanceGLTest, ADeviceResetBetweenFramesChangesNothing) {
  CModelInstance& crate = Instance("Models\\DemoCrate");
  CModelInstance& arm = Instance("Models\\DemoArm");
  arm.PlayAnimation(&Bend(kPi / 2), 0, 1);
  crate.m_Position = {-0.5f, 0, 1, 0};
  const auto frame = [&] {
    BeginFrame({1.5f, -3, 0, 0}, {1.5f, 0, 0, 0});
    Draw(crate);
    Draw(arm);
    return ReadBack();
  };
  const std::vector<uint32_t> before = frame();
  ReleaseAllDeviceResources();
  RestoreAllDeviceResources();
  const std::vector<uint32_t> after = frame();
  EXPECT_EQ(before, after);
  ExpectDrawn(after, 6, 19, true);
  ExpectDrawn(after, 20, 32, true);
  ExpectDrawn(after, 32, 32, false);
}
