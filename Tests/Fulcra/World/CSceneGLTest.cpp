// Scenes drawn by RenderTerrain on a real device: a "Texture1" material over a one-colour
// texture, two parts of two triangles each in the plane y = 0, seen from 3 units in front with
// a view of 60 degrees (x to the right, z up). Placed wrongly by half the scale (128 units
// here), a part's box would lie far outside that view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CResource.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/ShaderLighting.h"
#include "Fulcra/World/CScene.h"
#include "Fulcra/World/CViewCamera.h"
#include "Support/CountingDevice.h"
#include "Support/GLDeviceFixture.h"
#include "Support/MaterialContent.h"
#include "Tools/ContentBuilder/Writers/BscWriter.h"

using namespace Platform::Gfx;

namespace {

const float kSixty = 3.14159265f / 3;
const uint32_t kOrange = 0xFFFF8000;  // the texture's (255, 128, 255) times yellow
const uint32_t kAzure = 0xFF0080FF;   // times cyan

// Two triangles over x in left..right, z in bottom..top, at y = 0.
std::vector<SBscVertex> Quad(float left, float right, float bottom, float top, std::array<uint8_t, 4> color) {
  const auto at = [&](float x, float z) {
    SBscVertex vertex;
    vertex.position = {x, 0, z};
    vertex.color = color;
    return vertex;
  };
  return {at(left, top), at(right, top), at(right, bottom), at(left, top), at(right, bottom), at(left, bottom)};
}

// A yellow quad left of the middle, a cyan one right of it, and a third part far to the side.
SBscFile Scene(uint16_t version) {
  SBscFile file;
  file.version = version;
  file.origin = {-64, -64, -64};
  file.step = {1.0f / 256, 1.0f / 256, 1.0f / 256};
  SBscPart left, right, aside;
  left.subMeshes = {{"Tinted", Quad(-1.5f, -0.5f, -0.5f, 0.5f, {255, 255, 0, 255})}};
  right.subMeshes = {{"Tinted", Quad(0.5f, 1.5f, -0.5f, 0.5f, {0, 255, 255, 255})}};
  aside.subMeshes = {{"Tinted", Quad(40, 41, -0.5f, 0.5f, {255, 255, 255, 255})}};
  file.parts = {left, right, aside};
  return file;
}

class CSceneGLTest : public TestSupport::GLDeviceTest {
 protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    g_pDevice = m_pDevice;
    MatrixDefaults();
    ResetShaderLighting();
    m_pContent = std::make_unique<CMaterialContent>();
    m_pContent->AddSolidTexture("Lavender.MPT", 0xFF80FFFF);
    m_pContent->AddMaterial("Tinted", CMaterialContent::Material("Texture1", "Lavender.MPT"));
    m_pCamera = std::make_unique<CViewCamera>(0.1f, 100.0f);
    SetCurrentCamera(m_pCamera.get());
  }

  void TearDown() override {
    m_Scenes.clear();
    m_pCamera.reset();
    m_pContent.reset();
    EXPECT_EQ(GetDeviceResourceCount(), 0u);
    g_pDevice = nullptr;
    GLDeviceTest::TearDown();
  }

  CScene& Load(const SBscFile& file) {
    const std::string path = "Scenes/Scene" + std::to_string(m_Scenes.size()) + ".bsc";
    m_pContent->AddFile(path, WriteBSC(file));
    CScene* scene = nullptr;
    CScene::Load(path.c_str(), scene);
    m_Scenes.emplace_back(scene);
    return *scene;
  }

  // From 3 units in front of the plane, looking at the target; returns the draws the device was
  // asked for.
  uint32_t Draw(CScene& scene, const Vector4& target = {0, 0, 0, 0}) {
    m_pDevice->Clear(CLEAR_TARGET | CLEAR_ZBUFFER, TestSupport::kBlack, 1.0f, 0);
    ResetDepthAndBlendStates();
    CullOff();
    m_pCamera->SetProjection(PROJECTION_CUSTOM, kSixty, 1);
    m_pCamera->LookAt({0, -3, 0, 0}, target, {0, 0, 1, 0});
    m_pCamera->Apply();
    TestSupport::CountingDevice counting(m_pDevice);
    g_pDevice = &counting;
    RenderTerrain(scene.GetTerrain());
    g_pDevice = m_pDevice;
    return counting.m_nDraws;
  }

  // Each channel within two steps.
  void ExpectNear(const std::vector<uint32_t>& pixels, uint32_t x, uint32_t y, uint32_t expected) const {
    const uint32_t actual = PixelAt(pixels, x, y);
    for (int shift = 0; shift < 32; shift += 8) {
      const int difference = static_cast<int>(actual >> shift & 0xFF) - static_cast<int>(expected >> shift & 0xFF);
      EXPECT_LE(std::abs(difference), 2) << std::hex << "at " << std::dec << x << ", " << y << std::hex << ": "
                                         << actual << " for " << expected;
    }
  }

  std::unique_ptr<CMaterialContent> m_pContent;
  std::unique_ptr<CViewCamera> m_pCamera;
  std::vector<std::unique_ptr<CScene>> m_Scenes;
};

}  // namespace

// 18.5 pixels a unit: the quads' middles at columns 13 and 50 of row 32, the gap at 32. The
// part beside the view is culled by its box: two draws, not three.
TEST_F(CSceneGLTest, FloatAndQuantisedScenesDrawTheTextureTimesTheVertexColours) {
  for (uint16_t version : {0x101, 0x105}) {
    SCOPED_TRACE(testing::Message() << std::hex << version);
    CScene& scene = Load(Scene(version));
    EXPECT_EQ(Draw(scene), 2u);
    const std::vector<uint32_t> pixels = ReadBack();
    ExpectNear(pixels, 13, 32, kOrange);
    ExpectNear(pixels, 50, 32, kAzure);
    ExpectNear(pixels, 32, 32, TestSupport::kBlack);
    ExpectNear(pixels, 13, 20, TestSupport::kBlack);
    ExpectNear(pixels, 50, 44, TestSupport::kBlack);
  }
}

// Looking the other way, every part is behind the camera: nothing is drawn.
TEST_F(CSceneGLTest, PartsOutsideTheViewDrawNothing) { EXPECT_EQ(Draw(Load(Scene(0x105)), {0, -6, 0, 0}), 0u); }
