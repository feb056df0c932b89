/*
 * Tests the asset, render and debug modules against the built demo content, over both loose and
 * packed roots. The asset module creates the global content services on Start and clears them on
 * Stop. The render module owns the camera, the scene manager and the system message node. The
 * debug module owns a debug output whose text and line requests a scene node draws. Tests that
 * draw render one frame into the back buffer and sample its pixels; each test starts and stops its
 * modules in its own scope, with the asset module stopped last.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Framework/App/ksAssetModule.h"
#include "Framework/App/ksDR_Line.h"
#include "Framework/App/ksDR_Text2D.h"
#include "Framework/App/ksDebugModule.h"
#include "Framework/App/ksDebugOutput.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/App/ksSystemInfoNode.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Resources/ResourceTypes/ksResourceSoundOGG.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexture.h"
#include "Framework/Resources/ksResourceLoader.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSceneMaterial.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Sound/CSoundManager.h"
#include "Fulcra/Sound/ISoundOGG.h"
#include "Fulcra/World/CModelLibrary.h"
#include "Fulcra/World/CViewCamera.h"
#include "Support/BuiltContent.h"
#include "Support/RenderEngine.h"

using namespace Kestrom;

namespace {

// Aliases for the built content roots, so the tests can loop over loose and packed content alike.
const SContentRoots& kLooseRoots = kBuiltLooseRoots;
const SContentRoots& kPackedRoots = kBuiltPackedRoots;

// Runs body with the content from roots mounted, through OverBuiltContent.
void OverDemoContent(const SContentRoots& roots, const std::function<void()>& body) { OverBuiltContent(roots, body); }

}  // namespace

// Constructing the module registers g_pAssetModule before Start. Start fills every global service
// and the module's own decoder, audio system and resource manager. A second Start returns false
// and keeps the same resource manager. Stop sets each of these back to null, and a second Stop
// returns false.
TEST(AssetModule, MakesTheContentServicesOnceAndDeletesThemOnce) {
  for (const SContentRoots& roots : {kLooseRoots, kPackedRoots}) {
    OverDemoContent(roots, [] {
      CAssetModule assets;
      EXPECT_EQ(g_pAssetModule, &assets);
      EXPECT_TRUE(assets.Start());
      EXPECT_NE(g_pTextureManager, nullptr);
      EXPECT_NE(CShaderManager::Get(), nullptr);
      EXPECT_NE(CModelLibrary::Get(), nullptr);
      EXPECT_NE(g_pSoundManager, nullptr);
      EXPECT_NE(assets.GetJpegDecoder(), nullptr);
      EXPECT_NE(assets.GetAudioSystem(), nullptr);
      ASSERT_NE(assets.GetResourceManager(), nullptr);
      EXPECT_EQ(CResourceManager::Get(), assets.GetResourceManager());
      CResourceManager* resources = assets.GetResourceManager();
      EXPECT_FALSE(assets.Start()) << "a running module is not set up again";
      EXPECT_EQ(assets.GetResourceManager(), resources);

      EXPECT_TRUE(assets.Stop());
      EXPECT_EQ(g_pTextureManager, nullptr);
      EXPECT_EQ(CShaderManager::Get(), nullptr);
      EXPECT_EQ(CModelLibrary::Get(), nullptr);
      EXPECT_EQ(g_pSoundManager, nullptr);
      EXPECT_EQ(assets.GetAudioSystem(), nullptr);
      EXPECT_EQ(CResourceManager::Get(), nullptr);
      EXPECT_FALSE(assets.Stop()) << "a stopped module is not released again";
    });
  }
}

// Start on its own loads the "System" font, with more than 90 glyphs and a page texture, and all
// seven panel textures, from loose and packed content alike.
TEST(AssetModule, TheSystemFontAndTheWarningPanelsTexturesComeWithTheSystemList) {
  for (const SContentRoots& roots : {kLooseRoots, kPackedRoots}) {
    OverDemoContent(roots, [&] {
      CAssetModule assets;
      assets.Start();
      const CFont* font = FindFont("System");
      ASSERT_NE(font, nullptr) << roots.m_nFlags;
      EXPECT_GT(font->GetGlyphCount(), 90u);
      EXPECT_NE(font->GetPageTexture(), nullptr);
      for (const char* name :
           {"SysMsg_CONT_Edge", "SysMsg_CONT_Center", "SysMsg_CONT_BatteryLow", "SysMsg_CONT_NunchuckRequired",
            "SysMsg_CONT_ConnectionLost", "SysMsg_ExclamationSign", "SysMsg_BusyIndicatorPart"}) {
        const CResourceTexture* texture = GetTextureResource(assets.GetResourceManager(), name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_NE(texture->GetTexture(), nullptr) << name;
      }
      assets.Stop();
    });
  }
}

// The sound is deleted with the resource manager while the audio system still lives.
TEST(AssetModule, AnOggPlaysFromLooseFilesAndFromTheArchiveAndStopsWithTheModule) {
  for (const SContentRoots& roots : {kLooseRoots, kPackedRoots}) {
    OverDemoContent(roots, [&] {
      CAssetModule assets;
      assets.Start();
      CResourceManager* resources = assets.GetResourceManager();
      // The sound path is given with a backslash. The resource is then added under "SoundOGG" so
      // that GetSoundOGGResource can find it by name.
      CResourceBase* music = resources->GetLoader("SoundOGG")->Create("menu", "Music\\menu", nullptr, true, false);
      ASSERT_NE(music, nullptr);
      resources->AddResource("SoundOGG", "menu", music);
      ISoundOGG* sound = GetSoundOGGResource(resources, "menu")->GetSound();
      ASSERT_NE(sound, nullptr) << roots.m_nFlags;
      sound->Play(true);
      EXPECT_TRUE(sound->IsPlaying()) << roots.m_nFlags;
      // Stop must succeed while the sound is still playing.
      EXPECT_TRUE(assets.Stop());
    });
  }
}

// The sound manager is destroyed from outside before Stop. Stop still returns true and leaves
// g_pSoundManager null, so it skips a service that is already gone.
TEST(AssetModule, LeavesOutAServiceThatIsGoneAlready) {
  OverDemoContent(kLooseRoots, [] {
    CAssetModule assets;
    assets.Start();
    CSoundManager::Destroy(g_pSoundManager);
    EXPECT_TRUE(assets.Stop());
    EXPECT_EQ(g_pSoundManager, nullptr);
  });
}

// The camera draws into the screen's 4:3 frame, so it takes the frame's shape whatever the
// screen's: no screen counts as wide.
TEST(RenderModule, TheCameraTakesTheShapeOfTheScreensFrame) {
  // The screens are 4:3, 16:9, roughly 1.45:1 and 5:4. m_bWideScreen is set true before each fit,
  // and every fit must clear it and give a custom projection within 2e-3 of 4/3.
  const struct {
    int width;
    int height;
  } kScreens[] = {{1024, 768}, {1280, 720}, {1450, 1000}, {1280, 1024}};
  CViewCamera camera(0.5f, 5000.0f);
  for (const auto& screen : kScreens) {
    g_Display.m_bWideScreen = true;
    FitCameraToScreen(camera, screen.width, screen.height);
    EXPECT_FALSE(g_Display.m_bWideScreen) << screen.width << " x " << screen.height;
    EXPECT_EQ(camera.GetKind(), PROJECTION_CUSTOM);
    EXPECT_NEAR(camera.GetAspect(), 4.0f / 3.0f, 2e-3f) << screen.width << " x " << screen.height;
  }
  // Without a screen nothing changes.
  camera.SetKindAspect(PROJECTION_CUSTOM, 1.449f);
  // A zero-sized screen leaves the camera's aspect exactly as it was set.
  FitCameraToScreen(camera, 0, 0);
  EXPECT_FLOAT_EQ(camera.GetAspect(), 1.449f);
  g_Display.m_bWideScreen = false;
}

// Constructing the module is enough to make its camera current and shaped, before any Start. Stop
// makes that camera current again even after another camera was set, and a repeated Start or Stop
// returns false.
TEST(RenderModule, ItsCameraFitsTheWindowAndIsCurrentFromTheStartAndAfterAStop) {
  RunRenderEngine([] {
    CRenderModule render;
    CViewCamera* camera = render.GetCamera();
    EXPECT_EQ(GetCurrentCamera(), camera);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 1024.0f / 768.0f);
    EXPECT_NEAR(camera->GetFov(), 0.7853982f, 1e-6f);
    EXPECT_FALSE(g_Display.m_bWideScreen);
    EXPECT_TRUE(render.Start());
    EXPECT_FALSE(render.Start());
    CViewCamera other(1.0f, 10.0f);
    SetCurrentCamera(&other);
    EXPECT_TRUE(render.Stop());
    EXPECT_EQ(GetCurrentCamera(), camera);
    EXPECT_FALSE(render.Stop());
  });
}

// The second round shows that a Start after a Stop builds the layer, group member and node again.
// Start adds the "System" layer, makes it current and puts the node alone in "SystemInfo" with
// material "SystemInfoMat". The node starts with neither the shown flag nor the visible flag set.
TEST(RenderModule, ItsStartMakesTheHiddenSystemMessageAndItsStopTakesItAway) {
  OverDemoContent(kLooseRoots, [] {
    CAssetModule assets;
    assets.Start();
    CRenderModule render;
    CSceneManager* scene = render.GetSceneManager();
    EXPECT_EQ(GetSceneManager(), scene);
    EXPECT_EQ(render.GetSystemInfoNode(), nullptr);
    for (int round = 0; round < 2; ++round) {
      render.Start();
      CSystemInfoNode* node = render.GetSystemInfoNode();
      ASSERT_NE(node, nullptr);
      EXPECT_NE(scene->FindLayer("System"), nullptr);
      EXPECT_EQ(scene->GetCurrentLayer(), scene->FindLayer("System"));
      const SSceneGroup* group = scene->FindGroup("SystemInfo");
      ASSERT_EQ(group->m_Members.GetCount(), 1u);
      EXPECT_EQ(group->m_Members.GetHead()->m_pValue->m_pValue, node);
      EXPECT_STREQ(node->GetMaterial()->m_szName.GetText(), "SystemInfoMat");
      EXPECT_EQ(node->m_nFlags & (SCENE_NODE_SHOWN | SCENE_NODE_VISIBLE), 0u);
      // The creation text stays until the first clear; the frame loop clears it.
      EXPECT_STREQ(node->GetMessage().GetText(), "Test system text!\nmore text... \neven more text... \n");
      EXPECT_EQ(node->GetInputWarning()->GetKind(), CInputWarning::WARNING_NONE);

      // Stop removes the node and the layer. The group pointer taken before Stop is still read
      // afterwards and must show no members.
      render.Stop();
      EXPECT_EQ(render.GetSystemInfoNode(), nullptr);
      EXPECT_EQ(scene->FindLayer("System"), nullptr);
      EXPECT_EQ(group->m_Members.GetCount(), 0u);
    }
    assets.Stop();
  });
}

// Start adds the "Debug" layer and a single "DebugNode" with material "DebugMat" in the
// "DebugInfo" group. Stop takes both away again. The render module is scoped so that it ends
// before the asset module stops.
TEST(DebugModule, ItsNodeDrawsTheRequestsInTheDebugGroupWhileItRuns) {
  OverDemoContent(kLooseRoots, [] {
    CAssetModule assets;
    assets.Start();
    {
      CRenderModule render;
      CSceneManager* scene = render.GetSceneManager();
      CDebugModule debug;
      debug.Start();
      EXPECT_NE(scene->FindLayer("Debug"), nullptr);
      const SSceneGroup* group = scene->FindGroup("DebugInfo");
      ASSERT_EQ(group->m_Members.GetCount(), 1u);
      const ISceneNode* node = group->m_Members.GetHead()->m_pValue->m_pValue;
      EXPECT_STREQ(node->m_szName.GetText(), "DebugNode");
      EXPECT_STREQ(node->GetMaterial()->m_szName.GetText(), "DebugMat");

      // A large white text in the "System" font over the middle of the black screen.
      auto* text = static_cast<Debug::CDR_Text2D*>(debug.GetOutput()->FindRenderer(CDebugModule::kTextRenderer));
      text->AddText(0, "MMMM", 2000, 2020, 60);
      EXPECT_TRUE(RenderBegin());
      ClearScreen();
      scene->Render();
      // The back buffer is read after the scene renders and before RenderEnd.
      const CBackBufferPixels pixels;
      RenderEnd();
      int lit = 0;
      // Takes 50 samples every 2 units along one row through the text and counts those whose low
      // byte is above 200. More than 5 lit samples show the text was drawn.
      for (float x = 2000; x < 2100; x += 2) lit += (pixels.At2D(x, 2050) & 0xFF) > 200;
      EXPECT_GT(lit, 5);

      debug.Stop();
      EXPECT_EQ(scene->FindLayer("Debug"), nullptr);
      EXPECT_EQ(group->m_Members.GetCount(), 0u);
    }
    assets.Stop();
  });
}

// The constructor registers g_pDebugModule, but the output exists only between Start and Stop. One
// Update empties both renderers, so a request lasts a single frame.
TEST(DebugModule, ItsRequestsLastOneFrameAndARestartLosesThem) {
  CDebugModule debug;
  EXPECT_EQ(g_pDebugModule, &debug);
  EXPECT_EQ(debug.GetOutput(), nullptr);
  debug.Start();
  auto* text = static_cast<Debug::CDR_Text2D*>(debug.GetOutput()->FindRenderer(CDebugModule::kTextRenderer));
  auto* lines = static_cast<Debug::CDR_Line*>(debug.GetOutput()->FindRenderer(CDebugModule::kLineRenderer));
  ASSERT_NE(text, nullptr);
  ASSERT_NE(lines, nullptr);
  text->AddText(0, "kept");
  lines->AddLine(0, {0, 0, 0}, {1, 1, 1});
  debug.Update();
  EXPECT_EQ(text->GetCount(), 0);
  EXPECT_EQ(lines->GetCount(), 0);

  text->AddText(0, "lost");
  // Stop deletes the output along with the pending "lost" text. After a restart the text renderer
  // must be looked up again, and the new one is empty.
  EXPECT_TRUE(debug.Stop());
  EXPECT_EQ(debug.GetOutput(), nullptr);
  EXPECT_TRUE(debug.Start());
  text = static_cast<Debug::CDR_Text2D*>(debug.GetOutput()->FindRenderer(CDebugModule::kTextRenderer));
  EXPECT_EQ(text->GetCount(), 0);
  debug.Stop();
}
