/*
 * Draws particle effects inside the engine's frame and reads the back buffer before it is
 * presented, checking the colour at points of the x/z plane for blending, quad size, texture
 * orientation, alpha 0, empty layers, the depth test, sorting and a device reset. CEffectScene
 * holds the test camera, tiny textures and the effect system; Make replaces the scene's previous
 * effect with a new playing one that already has its particles, and Draw clears, resets depth and
 * blend states, runs a background and then the requested layer. Make must come before Draw or
 * Pool.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/TextureRecord.h"
#include "Fulcra/World/CElemStandartEmiter.h"
#include "Fulcra/World/SParticleData.h"
#include "Support/PixelColours.h"
#include "Support/EffectSystem.h"
#include "Support/RenderEngine.h"

namespace {

// Colours are read with alpha in the top byte; kRenderCleared is what a cleared pixel reads as.
const uint32_t kRenderRed = 0xFFFF0000, kRenderGreen = 0xFF00FF00, kRenderBlue = 0xFF0000FF, kRenderCleared = 0;

// Passes both values through SameRgb, so a failure prints both.
#define EXPECT_RGB(actual, expected) EXPECT_PRED2(SameRgb, actual, expected)

// Effects as the frame loop draws them, under the effect test camera.
class CEffectScene {
 public:
  CEffectScene() {
    m_Textures.Add("Red.MPT", {kRenderRed});
    m_Textures.Add("White.MPT", {0xFFFFFFFF});
    m_Textures.Add("Blue.MPT", {kRenderBlue});
    // Two texels, red first; the orientation test expects red at the quad's bottom.
    m_Textures.Add("RedOverGreen.MPT", {kRenderRed, kRenderGreen});
    m_Textures.Add("HalfRed.MPT", {0x80FF0000});
  }

  // An effect of count particles at the origin, spawned and placed.
  // The scene's earlier effect goes.
  CEffectGroup& Make(int count, const std::string& material, const std::string& more = "", uint32_t tint = 0xFFFFFFFF) {
    // Only one effect is ever alive, so a later draw never shows an earlier effect's particles.
    if (m_pDesc) m_System.Manager().DestroyEffect(*m_pDesc, 0);
    m_pDesc = &m_System.ReadOne(EffectFile(MovingEmitter(count, float(count) * 10, 100) + material + more));
    CEffectGroup& group = m_System.Create(*m_pDesc);
    group.SetTint(tint);
    group.Play();
    m_System.Manager().UpdateAll(0.1f);
    m_System.Manager().UpdateAll(0.0f);
    return group;
  }
  // The live particles, which tests edit directly between Make and Draw.
  std::vector<SParticle>& Pool() { return m_System.Emitter(*m_pDesc)->m_aPool; }

  // One frame as the frame loop draws it, with a background drawn first, read back before
  // it is presented.
  template <typename Background>
  CBackBufferPixels Draw(Background background, int32_t layer = 0) {
    EXPECT_TRUE(RenderBegin());
    ClearScreen();
    ResetDepthAndBlendStates();
    background();
    m_System.Manager().RenderLayer(layer);
    CBackBufferPixels pixels;
    RenderEnd();
    return pixels;
  }
  CBackBufferPixels Draw() {
    return Draw([] {});
  }

  // The pixel showing a point of the x/z plane.
  static uint32_t At(const CBackBufferPixels& pixels, float x, float z) {
    // Maps x of -5..5 across the width and z of 5..-5 down the height; x = 0, z = 0 is the centre
    // pixel, and (4, 4) lies at 0.9 of the width and 0.1 of the height, off a one-unit particle.
    return pixels.At(int((x / 10 + 0.5f) * float(g_Display.m_nClientWidth)),
                     int((0.5f - z / 10) * float(g_Display.m_nClientHeight)));
  }

  CEffectTestCamera m_Camera;
  CEffectTextures m_Textures;
  CEffectSystem m_System;
  CEffectDesc* m_pDesc = nullptr;
};

// The whole screen in a texture's colour, in front of every effect.
void FullScreen(const char* name) {
  TextureRecord* texture = g_pTextureManager->Load(name);
  DrawFullScreenTexture(texture, 0, 0, 1, 1);
  // Releasing what Load returned keeps the texture's use balanced across repeated draws.
  g_pTextureManager->Release(texture);
}

void FullScreenBehind(const char* name) {
  // Without depth writes the quad cannot hide particles drawn after it, unlike FullScreen on its
  // own.
  DepthWriteOff();
  FullScreen(name);
  DepthWriteOn();
}

}  // namespace

TEST(CDefaultRenderGL, AParticleDrawsItsTextureOverTheBackgroundBlendedAsItsTypeSays) {
  RunRenderEngine([] {
    CEffectScene scene;
    scene.Make(1, TexturedMaterial("Red.MPT"));
    EXPECT_RGB(CEffectScene::At(scene.Draw(), 0, 0), kRenderRed);
    EXPECT_RGB(CEffectScene::At(scene.Draw(), 4, 4), kRenderCleared);
    const struct {
      const char* blend;
      uint32_t expected;  // half-transparent red over blue
    } kCases[] = {{"Transparent", 0xFF80007F}, {"add", 0xFF8000FF}};
    for (const auto& c : kCases) {
      scene.Make(1, TexturedMaterial("HalfRed.MPT", TextParam("BlendType", c.blend)));
      EXPECT_RGB(CEffectScene::At(scene.Draw([] { FullScreenBehind("Blue.MPT"); }), 0, 0), c.expected) << c.blend;
    }
  });
}

TEST(CDefaultRenderGL, SizesSpanTwiceTheirHalvesAlongRightAndUp) {
  RunRenderEngine([] {
    CEffectScene scene;
    // Halves 1 and 2 span x -1..1 and z -2..2, so 0.9 and 1.9 fall inside and 1.1 and 2.1 outside.
    scene.Make(1, TexturedMaterial("Red.MPT"), FlatSize(1, 2));
    const CBackBufferPixels pixels = scene.Draw();
    EXPECT_RGB(CEffectScene::At(pixels, 0.9f, 1.9f), kRenderRed);
    EXPECT_RGB(CEffectScene::At(pixels, -0.9f, -1.9f), kRenderRed);
    EXPECT_RGB(CEffectScene::At(pixels, 1.1f, 0), kRenderCleared);
    EXPECT_RGB(CEffectScene::At(pixels, 0, 2.1f), kRenderCleared);
  });
}

TEST(CDefaultRenderGL, TheTexturesTopShowsAtTheQuadsBottom) {
  RunRenderEngine([] {
    CEffectScene scene;
    scene.Make(1, TexturedMaterial("RedOverGreen.MPT"), FlatSize(2, 2));
    const CBackBufferPixels pixels = scene.Draw();
    EXPECT_RGB(CEffectScene::At(pixels, 0, 1), kRenderGreen);
    EXPECT_RGB(CEffectScene::At(pixels, 0, -1), kRenderRed);
  });
}

TEST(CDefaultRenderGL, ParticlesOfAlpha0AndEmptyLayersDrawNothing) {
  RunRenderEngine([] {
    CEffectScene scene;
    // A tint of alpha 0 hides both particles and leaves the blue background.
    scene.Make(2, TexturedMaterial("Red.MPT"), "", 0x00FFFFFF);
    EXPECT_RGB(CEffectScene::At(scene.Draw([] { FullScreenBehind("Blue.MPT"); }), 0, 0), kRenderBlue);
    scene.Make(1, TexturedMaterial("Red.MPT"));
    // Layer 5 holds no effect, so only the cleared screen shows.
    EXPECT_RGB(CEffectScene::At(scene.Draw([] {}, 5), 0, 0), kRenderCleared);
  });
}

TEST(CDefaultRenderGL, WithoutTheDepthTestAParticleShowsBehindAQuad) {
  RunRenderEngine([] {
    CEffectScene scene;
    CEffectGroup& group = scene.Make(1, TexturedMaterial("Red.MPT"));
    // The quad drawn with depth writes hides the particle until its depth test is turned off.
    EXPECT_RGB(CEffectScene::At(scene.Draw([] { FullScreen("Blue.MPT"); }), 0, 0), kRenderBlue);
    group.DisableDepthTest();
    EXPECT_RGB(CEffectScene::At(scene.Draw([] { FullScreen("Blue.MPT"); }), 0, 0), kRenderRed);
  });
}

TEST(CDefaultRenderGL, SortedParticlesDrawTheFartherFirst) {
  RunRenderEngine([] {
    CEffectScene scene;
    for (int sort : {0, 1}) {
      scene.Make(2, TexturedMaterial("White.MPT"));
      // Set after Make and before Draw, so it applies to this draw.
      scene.m_System.Shared(*scene.m_pDesc)->m_bSortParticles = sort;
      std::vector<SParticle>& pool = scene.Pool();
      // The nearer one red, the farther one green: the one drawn last shows.
      pool[0].m_Position.y = -1;
      // Removing two channels turns each white particle red or green.
      pool[0].m_nBlue = pool[0].m_nGreen = 0;
      pool[1].m_Position.y = 1;
      pool[1].m_nBlue = pool[1].m_nRed = 0;
      // Unsorted, the pool order draws red then green, so green is last and shows; sorted, the
      // farther green goes first and red shows.
      EXPECT_RGB(CEffectScene::At(scene.Draw(), 0, 0), sort ? kRenderRed : kRenderGreen) << "sort " << sort;
    }
  });
}

TEST(CDefaultRenderGL, AfterADeviceResetTheEffectDrawsAgain) {
  RunRenderEngine([] {
    CEffectScene scene;
    scene.Make(1, TexturedMaterial("Red.MPT"));
    EXPECT_RGB(CEffectScene::At(scene.Draw(), 0, 0), kRenderRed);
    g_pDevice->SimulateDeviceLoss();
    // One engine frame passes between the loss and the next draw.
    ASSERT_TRUE(EngineBeginFrame());
    EnginePresentFrame();
    EXPECT_RGB(CEffectScene::At(scene.Draw(), 0, 0), kRenderRed);
  });
}
