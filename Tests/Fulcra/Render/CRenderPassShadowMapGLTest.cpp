/*
 * Checks on a running render engine that a shadow-map pass switches the camera, view and
 * projection matrices, viewport and culling over to the light between BeginPass and EndPass, and
 * puts the viewer's state back afterwards. The test registers the pass and brackets its drawing
 * with RenderBegin and RenderEnd. It captures the back buffer before and after drawing the shadow
 * map texture over it. It also checks that the pass's two device resources exist only while the
 * pass is in scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CResource.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderPass.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"
#include "Support/PixelColours.h"
#include "Support/RenderEngine.h"

using namespace Platform::Gfx;

namespace {

void ExpectMatrixNear(const Matrix4& actual, const Matrix4& expected) {
  // The 1e-5 tolerance allows for float rounding in the engine's matrices, and any element that
  // fails is reported by its index.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], 1e-5f) << "element " << i;
}

void ExpectViewport(uint32_t width, uint32_t height) {
  Viewport viewport = {};
  g_pDevice->GetViewport(&viewport);
  EXPECT_EQ(viewport.m_nWidth, width);
  EXPECT_EQ(viewport.m_nHeight, height);
  // The depth range must stay the full 0 to 1, both inside the pass and after it.
  EXPECT_EQ(viewport.m_fMinZ, 0);
  EXPECT_EQ(viewport.m_fMaxZ, 1);
}

Vector4 Point(float x, float y, float z) { return {x, y, z, 0}; }

}  // namespace

// Between its Begin and End the pass draws from the light into the shadow map; afterwards the
// back buffer and the viewer's camera are back, and the shadow map holds the pass's white.
TEST(CRenderPassShadowMap, DrawsFromTheLightIntoTheShadowMapAndPutsEverythingBack) {
  RunRenderEngine([] {
    CTextureManager manager("");
    g_pTextureManager = &manager;
    CViewCamera viewer(1, 100), light(1, 50);
    viewer.SetProjection(PROJECTION_STANDARD, 1.5f, 1);
    viewer.LookAt(Point(0, -5, 0), Point(0, 0, 0), Point(0, 0, 1));
    light.SetProjection(PROJECTION_CUSTOM, 0.8f, 1);
    light.LookAt(Point(10, 10, 10), Point(0, 0, 0), Point(0, 0, 1));
    SetCurrentCamera(&viewer);
    // This baseline is used both right after the pass is created and again after it is destroyed.
    const uint32_t resources = GetDeviceResourceCount();
    {
      CRenderPassShadowMap pass(32, &light);
      RegisterPass(&pass);
      EXPECT_EQ(FindShadowMapPass(), &pass);
      EXPECT_EQ(GetDeviceResourceCount(), resources + 2) << "the shadow map and its depth-stencil surface";
      ASSERT_TRUE(RenderBegin());
      g_pDevice->Clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);

      BeginPass(&pass);
      EXPECT_EQ(GetCurrentCamera(), &light);
      ExpectMatrixNear(GetViewMatrix(), light.m_View);
      ExpectMatrixNear(GetProjectionMatrix(), light.m_Projection);
      Matrix4 lightViewProjection;
      // The expected light matrix is the light's view matrix multiplied by its projection, in that
      // order.
      MatrixMultiply(lightViewProjection, light.m_View, light.m_Projection);
      ExpectMatrixNear(g_ShadowMap.m_LightMatrix, lightViewProjection);
      // The viewport takes the size given to the pass, 32, in both width and height.
      ExpectViewport(32, 32);
      EXPECT_FALSE(g_RenderStates.m_bCullingEnabled);
      EndPass();

      EXPECT_EQ(GetCurrentCamera(), &viewer);
      ExpectMatrixNear(GetViewMatrix(), viewer.m_View);
      ExpectMatrixNear(GetProjectionMatrix(), viewer.m_Projection);
      ExpectViewport(static_cast<uint32_t>(g_Display.m_nClientWidth), static_cast<uint32_t>(g_Display.m_nClientHeight));
      EXPECT_TRUE(g_RenderStates.m_bCullingEnabled);
      Surface* depthStencil = nullptr;
      // Getting the depth-stencil surface must succeed once the pass has ended, and the reference
      // it hands back is released straight away.
      ASSERT_EQ(g_pDevice->GetDepthStencilSurface(&depthStencil), Result::Ok);
      depthStencil->Release();
      const CBackBufferPixels untouched;
      CullOff();  // the pass left culling on, for the 3D drawing that follows it
      DrawFullScreenTexture(g_ShadowMap.m_pTexture, 0, 0, 1, 1);
      const CBackBufferPixels shadowMap;
      RenderEnd();
      EXPECT_PRED2(SameColor, untouched.At2D(2048, 2048), 0xFF000000u) << "the white went to the shadow map";
      EXPECT_PRED2(SameColor, shadowMap.At2D(2048, 2048), 0xFFFFFFFFu);
    }
    // Destroying the pass at the end of the scope must free both of its resources and clear the
    // global shadow map texture.
    EXPECT_EQ(GetDeviceResourceCount(), resources);
    EXPECT_EQ(g_ShadowMap.m_pTexture, nullptr);
    // These globals are reset because the camera and texture manager they point to live only
    // inside this lambda.
    SetCurrentCamera(nullptr);
    g_pTextureManager = nullptr;
  });
}
