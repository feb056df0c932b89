// The materials drawing on a real device: each class's effect, layout and parameters together.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CResource.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/ModelVertex.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderPass.h"
#include "Fulcra/Render/ShaderLighting.h"
#include "Support/CountingDevice.h"
#include "Support/GLDeviceFixture.h"
#include "Support/MaterialContent.h"

using namespace Platform::Gfx;

namespace {

// The vertex colour for quads whose pixels should show only the texture's colours.
const uint32_t kWhite = 0xFFFFFFFF;

// Gives each test a fresh material content on the fixture's device. TearDown frees geometry, then
// materials, then textures and content, and then requires that no device resource is left.
class CMaterialsGLTest : public TestSupport::GLDeviceTest {
 protected:
  void SetUp() override {
    GLDeviceTest::SetUp();
    // The engine draws through this global, so it must point at the fixture's device before any
    // material loads. TearDown sets it back to null.
    g_pDevice = m_pDevice;
    // Matrix slots and light settings are globals that an earlier test may have changed.
    MatrixDefaults();
    ResetShaderLighting();
    g_ShadowMap = SShadowMap();  // the light matrix a shadow-map pass of another test left
    m_pContent = std::make_unique<CMaterialContent>();
  }

  void TearDown() override {
    // Geometry that was queued but not drawn is still linked through m_pNextQueued, so the links
    // are cut before any geometry is freed.
    for (SShaderGeometry* geometry : m_Geometry) geometry->m_pNextQueued = nullptr;
    // m_Owners[i] is the shader that created m_Geometry[i], because Build pushes onto both vectors
    // together, so each geometry is freed by its own material.
    for (size_t i = 0; i < m_Geometry.size(); ++i) m_Owners[i]->FreeGeometry(m_Geometry[i]);
    for (CShader* shader : m_Loaded) Manager().ReleaseMaterial(shader);
    // The texture that the projector test loaded is released here, and the globals are cleared so
    // that no later test sees a released record.
    if (m_pProjected) g_pTextureManager->Release(m_pProjected);
    g_ShaderLighting.m_pProjectedTexture = nullptr;
    g_ShadowMap.m_pTexture = nullptr;
    // The content goes before the count is checked, so its textures and effects count as released.
    m_pContent.reset();
    EXPECT_EQ(GetDeviceResourceCount(), 0u);
    g_pDevice = nullptr;
    // Undoes the low-shaders flag that the fixed-function test sets, so later fixtures load the
    // shader classes again.
    g_Display.m_bLowShaders = false;
    GLDeviceTest::TearDown();
  }

  // The manager belongs to the content, so it changes whenever m_pContent is replaced.
  CShaderManager& Manager() { return m_pContent->Shaders(); }

  CShader* Load(const char* name, const SMatFile& file) {
    // Registers the file under the name, then loads it. Each loaded material is kept so that
    // TearDown can release it.
    m_pContent->AddMaterial(name, file);
    m_Loaded.push_back(Manager().LoadMaterial(name));
    return m_Loaded.back();
  }

  // A finished triangle list in the material's layout.
  SShaderGeometry* Build(CShader* shader, const std::vector<SModelVertex>& vertices) {
    SShaderGeometry* geometry = shader->CreateGeometry(static_cast<uint32_t>(vertices.size()), 2);
    // Vertices are written in order, one per SetGeometryData call, and only then finished.
    for (const SModelVertex& vertex : vertices) shader->SetGeometryData(geometry, vertex);
    shader->FinishGeometry(geometry);
    m_Geometry.push_back(geometry);
    m_Owners.push_back(shader);
    return geometry;
  }

  // Clears to the colour, then draws every queued item through the collection.
  void DrawCollection(Color clear = TestSupport::kBlack) {
    // Depth is cleared to 1 and culling and the depth test are turned off, so neither winding nor
    // depth decides whether a quad shows.
    m_pDevice->Clear(CLEAR_TARGET | CLEAR_ZBUFFER, clear, 1.0f, 0);
    m_pDevice->SetRenderState(RS_CULLMODE, CULL_NONE);
    m_pDevice->SetRenderState(RS_ZENABLE, ZB_FALSE);
    // Draws everything queued through Manager().Queue since the last call.
    Manager().RenderCollection();
  }

  // Each channel within two steps of the expected colour.
  void ExpectNear(uint32_t x, uint32_t y, Color expected) const {
    // Reads the whole frame back for each pixel checked.
    const Color actual = PixelAt(ReadBack(), x, y);
    for (int shift = 0; shift < 32; shift += 8) {
      // Shifts of 0, 8, 16 and 24 compare all four bytes of the colour one at a time. The
      // tolerance of 2 absorbs rounding in lighting and blending.
      const int difference = static_cast<int>(actual >> shift & 0xFF) - static_cast<int>(expected >> shift & 0xFF);
      EXPECT_LE(std::abs(difference), 2) << std::hex << "at " << std::dec << x << ", " << y << std::hex << ": "
                                         << actual << " for " << expected;
    }
  }

  // Freed last in TearDown, after everything that was loaded from it.
  std::unique_ptr<CMaterialContent> m_pContent;
  std::vector<CShader*> m_Loaded;
  std::vector<SShaderGeometry*> m_Geometry;
  // Kept index for index with m_Geometry.
  std::vector<CShader*> m_Owners;
  // A texture a test loads for the projector, which TearDown releases.
  TextureRecord* m_pProjected = nullptr;
};

SModelVertex Vertex(float x, float y, float u, float v, uint32_t color, uint8_t bone = 0) {
  SModelVertex vertex = {};
  // A w of 1 and a z of 0.5 keep the point inside the depth range. Positions are given in clip
  // space.
  vertex.m_Position = {x, y, 0.5f, 1};
  vertex.m_Normal = {0, 0, -1, 0};
  // The whole weight is on the first bone slot, and the other weights stay 0 from the zeroed
  // vertex.
  vertex.m_afWeights[0] = 1;
  vertex.m_anBones[0] = bone;
  vertex.m_nColor = color;
  vertex.m_fU = u;
  vertex.m_fV = v;
  return vertex;
}

// Two triangles over (left, top)..(right, bottom) in clip space, u and v 0..1 from the top left.
std::vector<SModelVertex> Quad(float left, float top, float right, float bottom, uint32_t color, uint8_t bone = 0) {
  const SModelVertex topLeft = Vertex(left, top, 0, 0, color, bone), topRight = Vertex(right, top, 1, 0, color, bone);
  const SModelVertex bottomLeft = Vertex(left, bottom, 0, 1, color, bone),
                     bottomRight = Vertex(right, bottom, 1, 1, color, bone);
  // The two triangles are top left, top right, bottom right, then top left, bottom right, bottom
  // left. v grows downwards.
  return {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft};
}

std::vector<SModelVertex> Joined(std::vector<SModelVertex> first, const std::vector<SModelVertex>& second) {
  // Appends the second list to the copy taken of the first.
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Left texel red, right texel blue.
SRgbaImage RedBlue() {
  SRgbaImage image(2, 1);
  // Two opaque RGBA texels, red first and blue second. The tests sample them at the left and right
  // halves of the quad.
  const uint8_t texels[] = {255, 0, 0, 255, 0, 0, 255, 255};
  std::copy(texels, texels + 8, image.rgba.begin());
  return image;
}

SMatFile Sharp(const char* type, const char* texture) {
  // Filter 0 with both addresses clamped. The tests that use this helper expect solid halves of
  // the two-texel texture.
  SMatFile file = CMaterialContent::Material(type, texture);
  file.filter = 0;
  file.addressU = file.addressV = "Clamp";
  return file;
}

class CTestShadowPass : public CRenderPass {
 public:
  // Registers itself under the pass name "ShadowMap". Its Begin and End do nothing, so BeginPass
  // only changes which pass the materials see as current.
  CTestShadowPass() : CRenderPass("ShadowMap") { RegisterPass(this); }
  void Begin() override {}
  void End() override {}
};

}  // namespace

TEST_F(CMaterialsGLTest, AStaticTexturedTriangleListDrawsItsTexture) {
  m_pContent->AddTexture("RedBlue.MPT", RedBlue());
  CShader* shader = Load("Crate", Sharp("Texture1", "RedBlue.MPT"));
  Manager().Queue(shader, Build(shader, Quad(-1, 1, 1, -1, kWhite)));
  DrawCollection();
  // Pixel (2, 2) lies at the very edge of the quad, where the texture is still red.
  ExpectPixels({{16, 32, TestSupport::kRed}, {48, 32, TestSupport::kBlue}, {2, 2, TestSupport::kRed}});
}

TEST_F(CMaterialsGLTest, TheTextureTransformMovesTheTexture) {
  m_pContent->AddTexture("RedBlue.MPT", RedBlue());
  SMatFile file = Sharp("Texture1", "RedBlue.MPT");
  file.transformU = {-1, 0, 1};  // u' = 1 - u: the texture mirrored
  CShader* shader = Load("Mirrored", file);
  Manager().Queue(shader, Build(shader, Quad(-1, 1, 1, -1, kWhite)));
  DrawCollection();
  // The halves swap: blue now shows on the left and red on the right.
  ExpectPixels({{16, 32, TestSupport::kBlue}, {48, 32, TestSupport::kRed}});
}

// Both halves start at the centre; bone 0 moves the green one left, bone 1 the red one right,
// so the whole palette must reach the program.
TEST_F(CMaterialsGLTest, ASkinnedMeshDrawsEachPartWhereItsBonePutsIt) {
  CShader* shader = Load("Arm", CMaterialContent::Material("Texture1Skin", "White.MPT"));
  SShaderGeometry* geometry = Build(shader, Joined(Quad(-0.25f, 0.25f, 0.25f, -0.25f, TestSupport::kGreen, 0),
                                                   Quad(-0.25f, 0.25f, 0.25f, -0.25f, TestSupport::kRed, 1)));
  // The two quads use bones 0 and 1.
  EXPECT_EQ(geometry->m_nBoneCount, 2u);
  SetMatrixSlot(0, Matrix4::ScaleTranslate(1, 1, 1, -0.5f, 0, 0));
  SetMatrixSlot(1, Matrix4::ScaleTranslate(1, 1, 1, 0.5f, 0, 0));
  Manager().Queue(shader, geometry);
  DrawCollection();
  // Both quads span -0.25 to 0.25. The shifts of -0.5 and 0.5 put green over -0.75 to -0.25 and
  // red over 0.25 to 0.75, so the centre pixel, 32, shows neither and stays black.
  ExpectPixels({{16, 32, TestSupport::kGreen}, {48, 32, TestSupport::kRed}, {32, 32, TestSupport::kBlack}});
}

// Vertices without a bone (slot 255) are drawn where the static class would draw them, whatever
// the bone-matrix table holds, beside vertices their bone moves.
TEST_F(CMaterialsGLTest, VerticesWithoutABoneAreNotMovedBySkinning) {
  CShader* shader = Load("Arm", CMaterialContent::Material("Texture1Skin", "White.MPT"));
  const auto boneless = [](std::vector<SModelVertex> vertices) {
    // All four bone slots become 255, while the weight of 1 stays on the first slot, so only the
    // 255 marks these vertices as having no bone.
    for (SModelVertex& vertex : vertices) std::fill(std::begin(vertex.m_anBones), std::end(vertex.m_anBones), 255);
    return vertices;
  };
  SetMatrixSlot(0, Matrix4::ScaleTranslate(1, 1, 1, 1, 0, 0));
  // No vertex uses slot 1. It holds a move of 1 in y that must not reach the boneless vertices.
  SetMatrixSlot(1, Matrix4::ScaleTranslate(1, 1, 1, 0, 1, 0));
  Manager().Queue(shader, Build(shader, boneless(Quad(-1, 1, 0, 0, TestSupport::kGreen))));
  // One geometry mixes boneless vertices, in the blue top-right quad, with vertices on bone 0, in
  // the red bottom-left quad.
  Manager().Queue(shader, Build(shader, Joined(boneless(Quad(0, 1, 1, 0, TestSupport::kBlue)),
                                               Quad(-1, 0, 0, -1, TestSupport::kRed, 0))));
  DrawCollection();
  // The red quad moves 1 to the right, from the bottom left to the bottom right, which leaves the
  // bottom left black. The green and blue quads stay where they are.
  ExpectPixels({{16, 16, TestSupport::kGreen},
                {48, 16, TestSupport::kBlue},
                {16, 48, TestSupport::kBlack},
                {48, 48, TestSupport::kRed}});
}

// Light 0 shines straight at the quad's normal, light 1 from behind it; ambient and fade make
// the rest.
TEST_F(CMaterialsGLTest, SkinnedMaterialsAreLitByTheGlobalLights) {
  CShader* shader = Load("Arm", CMaterialContent::Material("Texture1Skin", "White.MPT"));
  SetMatrixSlot(0, Matrix4::Identity());
  SetLightDirection({0, 0, 1, 0}, 0);
  SetLightColor(0, 0.5f, 0.25f, 0);
  SetLightDirection({0, 0, -1, 0}, 1);
  SetLightColor(1, 1, 1, 1);
  SetAmbientColor(0.25f, 0, 0.25f);
  SetFadeFactor(1);
  Manager().Queue(shader, Build(shader, Quad(-1, 1, 1, -1, kWhite)));
  DrawCollection();
  // Light 0 meets the normal (0, 0, -1) head on and adds (0.5, 0.25, 0), while light 1 adds
  // nothing. Adding ambient (0.25, 0, 0.25) gives (0.75, 0.25, 0.25), which is 0xBF, 0x40, 0x40.
  ExpectNear(32, 32, 0xFFBF4040);
}

TEST_F(CMaterialsGLTest, TheEnvironmentMaterialBlendsTowardsItsMap) {
  m_pContent->AddSolidTexture("Red.MPT", 0xFF0000FF);
  m_pContent->AddSolidTexture("Blue.MPT", 0x0000FFFF);
  SMatFile file = CMaterialContent::Material("EnvMapSkin", "Red.MPT");
  file.environmentTexture = "Blue.MPT";
  file.environmentBlend = 0.75f;
  CShader* shader = Load("Chrome", file);
  SetMatrixSlot(0, Matrix4::Identity());
  Manager().Queue(shader, Build(shader, Quad(-1, 1, 1, -1, kWhite)));
  DrawCollection();
  // A blend of 0.75 gives a quarter of the red base and three quarters of the blue map: red 0x40
  // and blue 0xBF.
  ExpectNear(32, 32, 0xFF4000BF);
}

// The environment map is sampled clamped and from the nearest texel, whatever the material
// drawn before left on its sampler.
TEST_F(CMaterialsGLTest, AMaterialSetsSamplerOneWhateverTheOneBeforeLeftThere) {
  SMatFile file = CMaterialContent::Material("EnvMapSkin", "White.MPT");
  file.environmentTexture = "White.MPT";
  CShader* chrome = Load("Chrome", file);
  CShader* wrapped = Load("Decal", CMaterialContent::Material("TexProjWrap", "White.MPT"));
  SetMatrixSlot(0, Matrix4::Identity());
  // Wraps the real device so that the sampler states in force at each draw are recorded.
  TestSupport::CountingDevice device(m_pDevice);
  g_pDevice = &device;
  const auto samplerOne = [&device](SamplerStateType state) { return device.m_SamplerStatesAtDraw[{1, state}]; };
  // Linear filtering is put on sampler 1 first, so point sampling can only come from the material.
  device.SetSamplerState(1, SAMP_MINFILTER, TEXF_LINEAR);
  device.SetSamplerState(1, SAMP_MAGFILTER, TEXF_LINEAR);
  Manager().Queue(wrapped, Build(wrapped, Quad(-1, 1, 1, -1, kWhite)));
  DrawCollection();
  // Shows that the wrapped material did leave wrap addressing on sampler 1 before the chrome
  // material draws.
  EXPECT_EQ(samplerOne(SAMP_ADDRESSU), uint32_t{TADDRESS_WRAP});
  Manager().Queue(chrome, Build(chrome, Quad(-1, 1, 1, -1, kWhite)));
  DrawCollection();
  // Restored before the counting device goes out of scope, so that TearDown works through the real
  // device.
  g_pDevice = m_pDevice;
  const std::pair<SamplerStateType, uint32_t> kExpected[] = {{SAMP_ADDRESSU, TADDRESS_CLAMP},
                                                             {SAMP_ADDRESSV, TADDRESS_CLAMP},
                                                             {SAMP_MINFILTER, TEXF_POINT},
                                                             {SAMP_MAGFILTER, TEXF_POINT}};
  for (const auto& [state, value] : kExpected) EXPECT_EQ(samplerOne(state), value) << state;
}

// Without a projected texture the material shows its own; a projector adds its light.
TEST_F(CMaterialsGLTest, TheProjectedMaterialDrawsWithAndWithoutItsProjector) {
  m_pContent->AddSolidTexture("Dim.MPT", 0x008000FF);
  CShader* shader = Load("Decal", CMaterialContent::Material("TexProj", "Dim.MPT"));
  SShaderGeometry* geometry = Build(shader, Quad(-1, 1, 1, -1, kWhite));
  Manager().Queue(shader, geometry);
  DrawCollection();
  // With no projector, the dim texture's green of 0x80 shows as it is.
  ExpectNear(32, 32, 0xFF008000);
  m_pProjected = g_pTextureManager->Load("White.MPT");
  // Held in m_pProjected as well, so that TearDown releases the texture and clears this global.
  g_ShaderLighting.m_pProjectedTexture = m_pProjected;
  Manager().Queue(shader, geometry);
  DrawCollection();
  // With the white projector, green rises from 0x80 to 0xFF, while red and blue stay 0.
  ExpectNear(32, 32, 0xFF00FF00);
}

// Without pixel shaders 2.0 the fixed-function classes draw the same through texture stage 0;
// the skinned one moves its quad down by its bone.
TEST_F(CMaterialsGLTest, TheFixedFunctionClassesDrawTheSame) {
  // The old content is destroyed before the flag is set and new content is made after it, so every
  // material in this test is loaded with the flag on.
  m_pContent.reset();
  g_Display.m_bLowShaders = true;
  m_pContent = std::make_unique<CMaterialContent>();
  m_pContent->AddTexture("RedBlue.MPT", RedBlue());
  CShader* flat = Load("Crate", Sharp("Texture1", "RedBlue.MPT"));
  CShader* skinned = Load("Arm", Sharp("Texture1Skin", "White.MPT"));
  // A move of -1 in y takes the skinned quad from the top half to the bottom half, so it doesn't
  // overlap the flat quad.
  SetMatrixSlot(0, Matrix4::ScaleTranslate(1, 1, 1, 0, -1, 0));
  Manager().Queue(flat, Build(flat, Quad(-1, 1, 1, 0, kWhite)));
  Manager().Queue(skinned, Build(skinned, Quad(-1, 1, 1, 0, TestSupport::kGreen)));
  DrawCollection();
  // The flat quad shows its red and blue halves at the top, and the skinned quad's green shows at
  // the bottom left.
  ExpectPixels({{16, 16, TestSupport::kRed}, {48, 16, TestSupport::kBlue}, {16, 48, TestSupport::kGreen}});
}

// In the shadow pass the casters draw black with their texture's alpha; receivers darken where
// the shadow map is dark.
TEST_F(CMaterialsGLTest, CastersDrawIntoTheShadowPassAndReceiversReadTheShadowMap) {
  m_pContent->AddSolidTexture("Black.MPT", 0x000000FF);
  CTestShadowPass pass;
  CShader* caster = Load("Caster", CMaterialContent::Material("Texture1", "White.MPT"));
  CShader* skinnedCaster = Load("SkinnedCaster", CMaterialContent::Material("Texture1Skin", "White.MPT"));
  CShader* projected = Load("NoCaster", CMaterialContent::Material("TexProj", "White.MPT"));
  SetMatrixSlot(0, Matrix4::Identity());
  Manager().Queue(caster, Build(caster, Quad(-1, 1, 0, 0, kWhite)));
  Manager().Queue(skinnedCaster, Build(skinnedCaster, Quad(0, 1, 1, 0, kWhite)));
  Manager().Queue(projected, Build(projected, Quad(-1, 0, 1, -1, kWhite)));
  BeginPass(&pass);
  // The frame is cleared to white, so only what the pass draws shows as black.
  DrawCollection(kWhite);
  EndPass();
  // Both casters, static and skinned, draw black. The projected material draws nothing in this
  // pass, so the bottom half stays white.
  ExpectPixels({{16, 16, TestSupport::kBlack}, {48, 16, TestSupport::kBlack}, {32, 48, kWhite}});

  CShader* receiver = Load("Receiver", CMaterialContent::Material("ShadowTexture1", "White.MPT"));
  TextureRecord* shadowMap = g_pTextureManager->Load("Black.MPT");
  // The fixture clears this pointer in TearDown, and the texture itself is released at the end of
  // the test.
  g_ShadowMap.m_pTexture = shadowMap;
  Manager().Queue(receiver, Build(receiver, Quad(-1, 1, 1, -1, kWhite)));
  DrawCollection();
  // A black shadow map leaves the receiver at 0x40 in each colour channel.
  ExpectNear(32, 32, 0xFF404040);
  g_pTextureManager->Release(shadowMap);
}

// Nothing in the game makes a shadow map: the receivers then draw as if nothing cast a shadow.
TEST_F(CMaterialsGLTest, ReceiversWithoutAShadowMapAreNotDarkened) {
  CShader* receiver = Load("Floor", CMaterialContent::Material("ShadowTexture1", "White.MPT"));
  CShader* skinned = Load("Arm", CMaterialContent::Material("ShadowTexture1Skin", "White.MPT"));
  SetMatrixSlot(0, Matrix4::Identity());
  // With full ambient, a receiver that nothing darkens draws pure white.
  SetAmbientColor(1, 1, 1);
  Manager().Queue(receiver, Build(receiver, Quad(-1, 1, 1, 0, kWhite)));
  Manager().Queue(skinned, Build(skinned, Quad(-1, 0, 1, -1, kWhite)));
  DrawCollection();
  ExpectNear(32, 16, kWhite);
  ExpectNear(32, 48, kWhite);
}

// Effects, declarations, vertex buffers and textures are device resources: released and
// restored around a reset, the material draws as before.
TEST_F(CMaterialsGLTest, MaterialsDrawAgainAfterTheirResourcesAreRestored) {
  m_pContent->AddTexture("RedBlue.MPT", RedBlue());
  CShader* flat = Load("Crate", Sharp("Texture1", "RedBlue.MPT"));
  CShader* skinned = Load("Arm", CMaterialContent::Material("Texture1Skin", "White.MPT"));
  // The geometry is built before the device resources are released and is only queued after they
  // are restored, so its contents must survive the round trip.
  SShaderGeometry* top = Build(flat, Quad(-1, 1, 1, 0, kWhite));
  SShaderGeometry* bottom = Build(skinned, Quad(-1, 0, 1, -1, TestSupport::kGreen));
  SetMatrixSlot(0, Matrix4::Identity());
  ReleaseAllDeviceResources();
  RestoreAllDeviceResources();
  Manager().Queue(flat, top);
  Manager().Queue(skinned, bottom);
  DrawCollection();
  ExpectPixels({{16, 16, TestSupport::kRed}, {48, 16, TestSupport::kBlue}, {32, 48, TestSupport::kGreen}});
}
