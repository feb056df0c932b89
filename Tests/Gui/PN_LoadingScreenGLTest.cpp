// The loading screen over the demo content's pictures, drawn in the offscreen context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Framework/App/ksApplication.h"
#include "Framework/App/ksFrameworkFactory.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"
#include "Platform/Window/Window.h"
#include "Src/Gui/PN_LoadingScreen.h"
#include "Support/EngineFixture.h"
#include "Support/RenderEngine.h"
#include "Support/TempFolder.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tools/ContentBuilder/Writers/DemoMenu.h"

namespace {

const Kestrom::SContentRoots kLoadingLooseRoots = {"../Content", "../Content", Kestrom::SContentRoots::kModeGiven};

bool Near(uint32_t pixel, const uint8_t (&rgb)[3]) {
  const int channels[3] = {int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF)};
  for (int i = 0; i < 3; ++i) {
    if (std::abs(channels[i] - rgb[i]) > 1) return false;
  }
  return true;
}

int LoadingBrightness(uint32_t c) { return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF); }

bool g_bChecked = false;

// The application over the demo content, the asset module's texture manager without the
// modules, and a camera of its own.
struct SLoadingScreenGround {
  SLoadingScreenGround() {
    g_pTextureManager = &m_Textures;
    SetCurrentCamera(&m_Camera);
  }
  ~SLoadingScreenGround() {
    g_nLanguageIndex = 0;
    SetCurrentCamera(nullptr);
    g_pTextureManager = nullptr;
  }
  Kestrom::CFrameworkFactory m_Factory;
  Kestrom::CApplication m_Application{kLoadingLooseRoots, m_Factory};
  CTextureManager m_Textures{""};
  CViewCamera m_Camera{0.01f, 1000.0f};
};

void DrawLoadingScreens(int) {
  SLoadingScreenGround ground;
  CViewCamera& camera = ground.m_Camera;
  // Language index -> the ground colour of its title (en, de, fr, es).
  const struct {
    int32_t language;
    int ground;
  } cases[] = {{0, 0}, {1, 0}, {10, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}};
  for (const auto& c : cases) {
    g_nLanguageIndex = c.language;
    camera.LookAt({0, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0});
    Pannato::CLoadingScreen screen;
    screen.LoadTextures();
    EXPECT_FLOAT_EQ(camera.GetEye().z, 2.405f) << "an eye at z 0 is moved to the menu's";
    EXPECT_NEAR(screen.GetTitleHalfWidth(), 80.0f / camera.GetAspect(), 1e-4f);
    const Vector3 corner = {-0.3287550f, 0.1793500f, 0, 0};
    Vector4 projected = {};
    ASSERT_TRUE(ProjectToScreen(corner, &projected));
    EXPECT_FLOAT_EQ(screen.GetCorners()[0].x, projected.x);
    EXPECT_FLOAT_EQ(screen.GetCorners()[0].y, projected.y);

    ASSERT_TRUE(RenderBegin());
    screen.Draw();
    const CBackBufferPixels pixels;
    RenderEnd();
    const float right = Pannato::CLoadingScreen::kTitleX + screen.GetTitleHalfWidth();
    // Near the title's left end, away from its word.
    const uint32_t title = pixels.At2D(Pannato::CLoadingScreen::kTitleX - screen.GetTitleHalfWidth() + 4, Pannato::CLoadingScreen::kTitleY - 16);
    EXPECT_TRUE(Near(title, SMenuColours::kTitles[c.ground])) << c.language << std::hex << " " << title;
    EXPECT_GT(LoadingBrightness(pixels.At2D(1794, 1794)), 0) << "the tile in the corner";
    const uint32_t dot = pixels.At2D(right + 5, Pannato::CLoadingScreen::kTitleY + 5);
    EXPECT_GT(LoadingBrightness(dot), LoadingBrightness(pixels.At2D(right + 40, Pannato::CLoadingScreen::kTitleY + 5)) + 100) << "a dot right of the title";
  }
  camera.LookAt({0, 0, 3, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
  {
    Pannato::CLoadingScreen screen;
    screen.LoadTextures();
  }
  EXPECT_FLOAT_EQ(camera.GetEye().z, 3.0f) << "an eye further out is left alone";
  g_bChecked = true;
}

// The title is 160 units wide at 4:3 and narrows on a wider screen; it is drawn to its ends.
void DrawTitleAtBothAspects(int) {
  SLoadingScreenGround ground;
  CViewCamera& camera = ground.m_Camera;
  g_nLanguageIndex = 0;
  const struct {
    bool wide;
    float halfWidth;
  } cases[] = {{false, 60.0f}, {true, 45.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wide ? "16:9" : "4:3");
    camera.SetWideScreen(c.wide);
    camera.LookAt({0, 0, 2.405f, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
    Pannato::CLoadingScreen screen;
    screen.LoadTextures();
    EXPECT_NEAR(screen.GetTitleHalfWidth(), c.halfWidth, 1e-3f);

    ASSERT_TRUE(RenderBegin());
    screen.Draw();
    const CBackBufferPixels pixels;
    RenderEnd();
    const float left = Pannato::CLoadingScreen::kTitleX - c.halfWidth, y = Pannato::CLoadingScreen::kTitleY - 16;
    EXPECT_TRUE(Near(pixels.At2D(left + 3, y), SMenuColours::kTitles[0])) << "inside its left end";
    EXPECT_FALSE(Near(pixels.At2D(left - 3, y), SMenuColours::kTitles[0])) << "outside its left end";
  }
  g_bChecked = true;
}

// At any window size the screen stands in the 4:3 frame as in a 1024 x 768 window: its
// panel at the same places of the frame, nothing of it in the bars around.
void DrawInTheFrameAtEverySize(int) {
  SLoadingScreenGround ground;
  g_nLanguageIndex = 0;
  const struct {
    int width, height;
    SBackBufferPixel barInside;  // a pixel of a bar, beside the panel's right part where there is one
  } sizes[] = {{1024, 768, {}}, {1920, 1080, {1919, 900}}, {1280, 1024, {1270, 1020}}};
  uint32_t panelAt4To3 = 0;
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    Platform::MoveWindow(g_Display.m_pWindow, 0, 0, size.width, size.height);
    ground.m_Camera.LookAt({0, 0, 2.405f, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
    Pannato::CLoadingScreen screen;
    screen.LoadTextures();
    ASSERT_TRUE(RenderBegin());
    ASSERT_EQ(g_Display.m_nClientWidth, size.width) << "the back buffer follows the window";
    screen.Draw();
    const CBackBufferPixels pixels;
    RenderEnd();
    // Inside the panel's top left corner, which lies at the same place of the frame.
    const SPoint2D corner = screen.GetCorners()[0];
    const uint32_t panel = pixels.At2D(corner.x + 12, corner.y + 12);
    if (panelAt4To3 == 0) panelAt4To3 = panel;
    EXPECT_TRUE(ColorsWithin(panel, panelAt4To3, 2, false)) << std::hex << panel << " against " << panelAt4To3;
    EXPECT_FALSE(ColorsWithin(pixels.At2D(corner.x - 12, corner.y - 12), panelAt4To3, 2, false)) << "left of the panel";
    if (size.width != 1024) {
      EXPECT_EQ(pixels.At(size.barInside.x, size.barInside.y) & 0xFFFFFF, 0u) << "the bar stays clear";
    }
  }
  Platform::MoveWindow(g_Display.m_pWindow, 0, 0, 1024, 768);
  g_bChecked = true;
}

}  // namespace

TEST(LoadingScreenGL, StandsInTheFrameAtEveryWindowSize) {
  CWorkingFolder restore(std::filesystem::current_path().string());
  g_bChecked = false;
  ASSERT_EQ(TestSupport::RunEngine(DrawInTheFrameAtEverySize), 0);
  EXPECT_TRUE(g_bChecked);
}

TEST(LoadingScreenGL, TheTitlesHalfWidthIs60At4To3And45At16To9) {
  CWorkingFolder restore(std::filesystem::current_path().string());
  g_bChecked = false;
  ASSERT_EQ(TestSupport::RunEngine(DrawTitleAtBothAspects), 0);
  EXPECT_TRUE(g_bChecked);
}

TEST(LoadingScreenGL, DrawsTheTitleOfTheLanguageBesideTheDotsOverTheTile) {
  CWorkingFolder restore(std::filesystem::current_path().string());
  g_bChecked = false;
  ASSERT_EQ(TestSupport::RunEngine(DrawLoadingScreens), 0);
  EXPECT_TRUE(g_bChecked);
}
