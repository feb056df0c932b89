/*
 * Draws quads through each scene material in one frame of the offscreen renderer under the menu
 * camera. It then reads back-buffer pixels at points inside the quads, with alpha masked off. The
 * quads sit left and right of the middle, and their z values decide what the depth test keeps.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Framework/Scene/ks2DMaterial.h"
#include "Framework/Scene/ksAdditiveMaterial.h"
#include "Framework/Scene/ksAlphaTestMaterial.h"
#include "Framework/Scene/ksGlowMaterial.h"
#include "Framework/Scene/ksSprite2DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Framework/Scene/ksTransparentMaterial.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Tests/Framework/Scene/SceneFrame.h"

using namespace Kestrom;

namespace {

const uint32_t kRGB = 0xFFFFFF;
// Points of the virtual screen left and right of the middle, inside quads that span x
// -0.6..-0.1 and 0.1..0.6 around y 0.
const float kLeftX = 1998, kRightX = 2098, kMiddle = 2048;

// Adds a quad spanning y -0.3 to 0.3 to the Default group, with the material if one is given; the
// manager holds the node from then on.
ISceneNode* Quad(CSceneManager& manager, float left, float right, float z, const uint8_t (&colour)[4],
                 ISceneMaterial* material = nullptr, TextureRecord* texture = nullptr) {
  ISceneNode* node = new CQuadNode("quad", left, -0.3f, right, 0.3f, z, colour, texture);
  if (material) node->SetMaterial(material);
  manager.AddNode(node, "Default");
  return node;
}

// A texture of one row of A8R8G8B8 texels.
TextureRecord* Row(CTextureManager& manager, const char* name, std::initializer_list<uint32_t> texels) {
  const std::vector<uint32_t> row(texels);
  // Width is the texel count and height 1; the texels' bytes are passed as they lie in the vector.
  return manager.CreateFromPixels(name, int32_t(row.size()), 1, reinterpret_cast<const uint8_t*>(row.data()), true);
}

}  // namespace

// Green at z 0.5 lies nearer the camera than red at z 0, so red, drawn after it, fails the depth
// test. Red at alpha 64, half of 128, blends over blue into about half of each, 0x80 and 0x7F.
TEST(SceneMaterials, TheDefaultMaterialTestsDepthAndBlends) {
  RunRenderEngine([] {
    CMenuCamera camera;
    CSceneManager manager;
    Quad(manager, -0.6f, -0.1f, 0.5f, kOpaqueGreen);
    Quad(manager, -0.6f, -0.1f, 0, kOpaqueRed);  // farther, drawn later
    Quad(manager, 0.1f, 0.6f, 0, kOpaqueBlue);
    Quad(manager, 0.1f, 0.6f, 0.2f, {128, 0, 0, 64});
    const CBackBufferPixels pixels = DrawSceneFrame(manager);
    EXPECT_COLOR(pixels.At2D(kLeftX, kMiddle) & kRGB, 0x00FF00u);
    EXPECT_COLOR(pixels.At2D(kRightX, kMiddle) & kRGB, 0x80007Fu);
  });
}

// Alphas 60 and 70 bracket the reference: the left texel is dropped and the right one shows at 70
// of 255. The lower quad's 60 texel shows too, so the test was off after its pass.
TEST(SceneMaterials, AlphaTestDropsTexelsBelowTheReferenceAndIsOffAfterThePass) {
  RunRenderEngine([] {
    CMenuCamera camera;
    CTextureManager textures("");
    TextureRecord* texture = Row(textures, "alpha 60 and 70", {0x3CFFFFFF, 0x46FFFFFF});
    CSceneManager manager;
    Quad(manager, -0.6f, 0.6f, 0, kOpaqueWhite, new CAlphaTestMaterial("test"), texture);
    // Lower down, the same picture through a material that leaves the alpha test alone.
    ISceneNode* after = new CQuadNode("after", -0.6f, -1.0f, 0.6f, -0.6f, 0, kOpaqueWhite, texture);
    after->SetMaterial(new CAdditiveMaterial("after"));
    manager.AddNode(after, "Default");
    const CBackBufferPixels pixels = DrawSceneFrame(manager);
    const float kTexelLeft = 2004, kTexelRight = 2092, kLower = 2204;
    EXPECT_COLOR(pixels.At2D(kTexelLeft, kMiddle) & kRGB, 0x000000u);
    EXPECT_COLOR(pixels.At2D(kTexelRight, kMiddle) & kRGB, 0x464646u);
    EXPECT_COLOR(pixels.At2D(kTexelLeft, kLower) & kRGB, 0x3C3C3Cu);
    textures.Release(texture);
  });
}

// Red added over the blue drawn before it gives full red and full blue.
TEST(SceneMaterials, AdditiveAddsTheColour) {
  RunRenderEngine([] {
    CMenuCamera camera;
    CSceneManager manager;
    Quad(manager, 0.1f, 0.6f, 0, kOpaqueBlue);
    Quad(manager, 0.1f, 0.6f, 0.2f, kOpaqueRed, new CAdditiveMaterial("add"));
    const CBackBufferPixels pixels = DrawSceneFrame(manager);
    EXPECT_COLOR(pixels.At2D(kRightX, kMiddle) & kRGB, 0xFF00FFu);
  });
}

// The sprite covers the middle in red. The far green quad still shows over it, so the sprite wrote
// no depth. Green at z 0 hides behind the nearer blue, so depth test and depth write stayed on.
// The point at y 1800 lies above the quads.
TEST(SceneMaterials, The2DMaterialWritesNoDepthAndLeavesDepthOnAfterItsPass) {
  RunRenderEngine([] {
    CMenuCamera camera;
    CSceneManager manager;
    CSprite2DNode* flat = new CSprite2DNode("2D");
    flat->m_fX = flat->m_fY = 2048;
    flat->GetSpriteData().SetSize(512, 512);
    flat->GetSpriteData().SetColour(128, 0, 0, 128);
    flat->SetMaterial(new C2DMaterial("2dmat"));
    manager.AddNode(flat, "Default");
    Quad(manager, -0.6f, -0.1f, -0.5f, kOpaqueGreen);  // far behind where the 2D node lies
    // Materials that leave depth alone: depth testing and writing stayed on.
    Quad(manager, 0.1f, 0.6f, 0.5f, kOpaqueBlue, new CAdditiveMaterial("nearer"));
    Quad(manager, 0.1f, 0.6f, 0, kOpaqueGreen, new CAdditiveMaterial("farther"));
    const CBackBufferPixels pixels = DrawSceneFrame(manager);
    EXPECT_COLOR(pixels.At2D(kLeftX, kMiddle) & kRGB, 0x00FF00u);
    EXPECT_COLOR(pixels.At2D(kRightX, kMiddle) & kRGB, 0xFF00FFu);  // red, then blue added; green hidden
    EXPECT_COLOR(pixels.At2D(kMiddle, 1800) & kRGB, 0xFF0000u);
  });
}

// Half transparency halves white to 0x80 on the left node only, and the global factor is 1 again
// after the frame.
TEST(SceneMaterials, TransparentFadesItsNodeOnly) {
  RunRenderEngine([] {
    CMenuCamera camera;
    CSceneManager manager;
    Quad(manager, -0.6f, -0.1f, 0, kOpaqueWhite, new CTransparentMaterial("half", 0.5f));
    Quad(manager, 0.1f, 0.6f, 0, kOpaqueWhite);
    const CBackBufferPixels pixels = DrawSceneFrame(manager);
    EXPECT_COLOR(pixels.At2D(kLeftX, kMiddle) & kRGB, 0x808080u);
    EXPECT_COLOR(pixels.At2D(kRightX, kMiddle) & kRGB, 0xFFFFFFu);
    EXPECT_EQ(GetTransparencyFactor(), 1.0f);
  });
}

// Flags 7 carry SCENE_NODE_CULLED and flags 3 do not. The counter-clockwise quad shows either way;
// the clockwise one shows only when its node is not culled.
TEST(SceneMaterials, CulledNodesDropClockwiseTriangles) {
  RunRenderEngine([] {
    CMenuCamera camera;
    for (uint32_t flags : {7u, 3u}) {
      CSceneManager manager;
      Quad(manager, -0.6f, -0.1f, 0, kOpaqueGreen)->m_nFlags = flags;
      CQuadNode* clockwise = static_cast<CQuadNode*>(Quad(manager, 0.1f, 0.6f, 0, kOpaqueGreen));
      clockwise->m_bClockwise = true;
      clockwise->m_nFlags = flags;
      const CBackBufferPixels pixels = DrawSceneFrame(manager);
      EXPECT_COLOR(pixels.At2D(kLeftX, kMiddle) & kRGB, 0x00FF00u) << "flags " << flags;
      EXPECT_COLOR(pixels.At2D(kRightX, kMiddle) & kRGB, flags & SCENE_NODE_CULLED ? 0u : 0x00FF00u)
          << "flags " << flags;
    }
  });
}

// The global texture manager points at a local one for the frame and is cleared before that one
// goes.
TEST(SceneMaterials, GlowBrightensJustAroundItsNode) {
  RunRenderEngine([] {
    CMenuCamera camera;
    CTextureManager textures("");
    g_pTextureManager = &textures;
    {
      CSceneManager manager;
      Quad(manager, -0.3f, 0.3f, 0, kOpaqueWhite, new CGlowMaterial("glow", 64, 64, 2, 1, 128));
      const CBackBufferPixels pixels = DrawSceneFrame(manager);
      // The square spans about 2004..2092 across.
      EXPECT_COLOR(pixels.At2D(kMiddle, kMiddle) & kRGB, 0xFFFFFFu);
      // Red of at least 8 just past the square's edges shows the glow spreading; points 100 pixels
      // or more away stay black.
      for (float x : {2000.0f, 2096.0f}) EXPECT_GE(pixels.At2D(x, kMiddle) & 0xFF, 8u) << "just outside at " << x;
      for (float x : {1900.0f, 2200.0f}) EXPECT_COLOR(pixels.At2D(x, kMiddle) & kRGB, 0u) << "far at " << x;
    }
    g_pTextureManager = nullptr;
  });
}
