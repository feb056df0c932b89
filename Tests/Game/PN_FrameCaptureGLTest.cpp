#include <gtest/gtest.h>

#include "Fulcra/Render/CTextureManager.h"
#include "Src/Game/PN_FrameCapture.h"
#include "Tests/Framework/Scene/SceneFrame.h"

namespace {

// The copy is filtered and sways by up to 2.5 % of the width: flat regions keep their
// colour within 2 levels.
}  // namespace

// A kitchen drawn before the capture's group; once the capture starts, the frame is kept
// and drawn over everything before it, so that it still shows with the kitchen turned off.
TEST(FrameCapture, KeepsTheFrameItStartedOnUntilStopped) {
  RunRenderEngine([] {
    CMenuCamera camera;
    CTextureManager textures("");
    TextureRecord* target = textures.CreateRenderTarget("RenderTarget", 1024, 768);
    Kestrom::CSceneManager scene;
    scene.AddGroupAfter("Kitchen", "Default");
    scene.AddGroupAfter("Capture", "Kitchen");
    const uint8_t kOrange[4] = {128, 64, 16, 128};
    scene.AddNode(new CQuadNode("kitchen", -0.9f, -0.6f, -0.1f, 0.6f, 0.0f, kOrange), "Kitchen");
    Pannato::CFrameCapture capture;
    capture.Create(scene, "Capture", target);

    const uint32_t kitchen = ScenePixelAt(scene, -0.5f, 0.0f);
    const uint32_t floor = ScenePixelAt(scene, 0.5f, 0.0f);
    EXPECT_FALSE(SameRgb(kitchen, floor));
    EXPECT_FALSE(capture.IsShowing());

    capture.SetTime(7.3f);
    capture.Start();
    EXPECT_PRED2(SameRgb, ScenePixelAt(scene, -0.5f, 0.0f), kitchen);
    scene.SetGroupVisible("Kitchen", false);
    for (float time : {7.4f, 8.0f, 11.0f}) {
      capture.SetTime(time);
      EXPECT_PRED2(SameRgb, ScenePixelAt(scene, -0.5f, 0.0f), kitchen) << time;
      EXPECT_PRED2(SameRgb, ScenePixelAt(scene, 0.5f, 0.0f), floor) << time;
    }
    EXPECT_TRUE(capture.IsShowing());

    capture.Stop();
    EXPECT_PRED2(SameRgb, ScenePixelAt(scene, -0.5f, 0.0f), floor);
    textures.Release(target);
  });
}
