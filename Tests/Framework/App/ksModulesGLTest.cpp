#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "Framework/App/ksAssetModule.h"
#include "Framework/App/ksDR_Line.h"
#include "Framework/App/ksDR_Text2D.h"
#include "Framework/App/ksDebugModule.h"
#include "Framework/App/ksDebugOutput.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Sound/CSoundManager.h"
#include "Fulcra/World/CModelLibrary.h"
#include "Fulcra/World/CViewCamera.h"
#include "Support/RenderEngine.h"
#include "Support/TempFolder.h"

using namespace Kestrom;

namespace {

// The demo content, seen from the test program's folder.
const SContentRoots kLooseRoots = {"../Content", "../Content", SContentRoots::kModeGiven};
const SContentRoots kPackedRoots = {"../Content", "../Content", SContentRoots::kModeGiven | SContentRoots::kArchive};

// The body runs in a started engine over the demo content, loose or packed.
void OverDemoContent(const SContentRoots& roots, const std::function<void()>& body) {
  CWorkingFolder restore(std::filesystem::current_path().string());
  RunRenderEngine([&] {
    SetWorkingDirectoryToProgram();
    SetUpFileSystem(roots);
    body();
    delete CVFS::Get();
    CVFS::SetGlobal(nullptr);
    CVFS::SetArchiveMode(true);
  });
}

}  // namespace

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

TEST(AssetModule, LeavesOutAServiceThatIsGoneAlready) {
  OverDemoContent(kLooseRoots, [] {
    CAssetModule assets;
    assets.Start();
    CSoundManager::Destroy(g_pSoundManager);
    EXPECT_TRUE(assets.Stop());
    EXPECT_EQ(g_pSoundManager, nullptr);
  });
}

TEST(RenderModule, WidescreenFromAnAspectOf145) {
  const struct {
    int width;
    int height;
    bool wide;
  } kScreens[] = {{1024, 768, false}, {1280, 720, true}, {1450, 1000, true}, {1449, 1000, false}};
  CViewCamera camera(0.5f, 5000.0f);
  for (const auto& screen : kScreens) {
    g_Display.m_bWideScreen = !screen.wide;
    FitCameraToScreen(camera, screen.width, screen.height);
    EXPECT_EQ(g_Display.m_bWideScreen, screen.wide) << screen.width << " x " << screen.height;
    EXPECT_EQ(camera.GetKind(), PROJECTION_CUSTOM);
    EXPECT_FLOAT_EQ(camera.GetAspect(), float(screen.width) / float(screen.height));
  }
  // Without a screen nothing changes.
  FitCameraToScreen(camera, 0, 0);
  EXPECT_FLOAT_EQ(camera.GetAspect(), 1.449f);
  g_Display.m_bWideScreen = false;
}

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
  EXPECT_TRUE(debug.Stop());
  EXPECT_EQ(debug.GetOutput(), nullptr);
  EXPECT_TRUE(debug.Start());
  text = static_cast<Debug::CDR_Text2D*>(debug.GetOutput()->FindRenderer(CDebugModule::kTextRenderer));
  EXPECT_EQ(text->GetCount(), 0);
  debug.Stop();
}
