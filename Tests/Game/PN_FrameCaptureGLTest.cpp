#include <gtest/gtest.h>

#include "Fulcra/Render/CTextureManager.h"
#include "Src/Game/PN_FrameCapture.h"
#include "Tests/Framework/Scene/SceneFrame.h"

// A kitchen drawn before the capture's group; once the capture starts, the frame is kept
// and drawn over everything before it, where it was, so that it still shows with the kitchen
// turned off, its edge unmoved from frame to frame.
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

    capture.Start();
    EXPECT_PRED2(SameRgb, ScenePixelAt(scene, -0.5f, 0.0f), kitchen);
    scene.SetGroupVisible("Kitchen", false);
    for (int frame = 0; frame < 3; ++frame) {
      EXPECT_PRED2(SameRgb, ScenePixelAt(scene, -0.12f, 0.0f), kitchen) << frame;
      EXPECT_PRED2(SameRgb, ScenePixelAt(scene, -0.08f, 0.0f), floor) << frame;
      EXPECT_PRED2(SameRgb, ScenePixelAt(scene, 0.5f, 0.0f), floor) << frame;
    }
    EXPECT_TRUE(capture.IsShowing());

    capture.Stop();
    EXPECT_PRED2(SameRgb, ScenePixelAt(scene, -0.5f, 0.0f), floor);
    textures.Release(target);
  });
}
