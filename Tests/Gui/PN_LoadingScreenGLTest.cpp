// The loading screen over the demo content's pictures, drawn in the offscreen context.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <vector>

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
#include "Tools/ContentBuilder/Writers/DemoLanguages.h"
#include "Tools/ContentBuilder/Writers/LoadingPictures.h"
#include "Tools/ContentBuilder/Writers/DemoFoods.h"
#include "Tools/ContentBuilder/Writers/PlacePictures.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

namespace {

const Kestrom::SContentRoots kLoadingLooseRoots = {"../Content", "../Content", Kestrom::SContentRoots::kModeGiven};

bool Near(uint32_t pixel, const uint8_t (&rgb)[3], int tolerance = 1) {
  const int channels[3] = {int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF)};
  for (int i = 0; i < 3; ++i) {
    if (std::abs(channels[i] - rgb[i]) > tolerance) return false;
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
  // Language index -> the ground colour of its title (en, de, fr, es, it, nl, ru).
  const struct {
    int32_t language;
    int ground;
  } cases[] = {{0, 0}, {1, 0}, {10, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}, {8, 5}, {9, 6}};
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
    const uint32_t title = pixels.At2D(Pannato::CLoadingScreen::kTitleX - screen.GetTitleHalfWidth() + 4,
                                       Pannato::CLoadingScreen::kTitleY - 16);
    EXPECT_TRUE(Near(title, kDemoLanguages[c.ground].m_aGround)) << c.language << std::hex << " " << title;
    EXPECT_GT(LoadingBrightness(pixels.At2D(1794, 1794)), 0) << "the tile in the corner";
    const uint32_t dot = pixels.At2D(right + 5, Pannato::CLoadingScreen::kTitleY + 5);
    EXPECT_GT(LoadingBrightness(dot),
              LoadingBrightness(pixels.At2D(right + 40, Pannato::CLoadingScreen::kTitleY + 5)) + 100)
        << "a dot right of the title";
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
    EXPECT_TRUE(Near(pixels.At2D(left + 3, y), kDemoLanguages[0].m_aGround)) << "inside its left end";
    EXPECT_FALSE(Near(pixels.At2D(left - 3, y), kDemoLanguages[0].m_aGround)) << "outside its left end";
  }
  g_bChecked = true;
}

// A point of the panel's picture, in fractions of its width and height, on the virtual screen.
SPoint2D InPicture(const Pannato::CLoadingScreen& screen, float u, float v) {
  const SPoint2D* corners = screen.GetCorners();  // top left, top right, bottom right, bottom left
  return {corners[0].x + u * (corners[1].x - corners[0].x), corners[0].y + v * (corners[3].y - corners[0].y)};
}

// The panel's edges on the virtual screen, found along the row and the column through a point
// of its body: where its blue (its body's or its rim's) begins, seen from each side of the frame.
struct SPanelEdges {
  float left = 0, right = 0, top = 0, bottom = 0;
};

SPanelEdges FindPanelEdges(const CBackBufferPixels& pixels, SPoint2D body) {
  const float kStep = 0.5f;
  const auto panel = [&pixels](float x, float y) {
    const uint32_t pixel = pixels.At2D(x, y);
    return int(pixel & 0xFF) > int((pixel >> 16) & 0xFF) + 40;
  };
  const auto first = [&](float from, float to, auto at) {
    const float step = from < to ? kStep : -kStep;
    for (float t = from; step > 0 ? t < to : t > to; t += step) {
      if (at(t)) return t;
    }
    return to;
  };
  const float low = 1792.0f, high = 2303.5f;
  return {first(low, high, [&](float x) { return panel(x, body.y); }),
          first(high, low, [&](float x) { return panel(x, body.y); }),
          first(low, high, [&](float y) { return panel(body.x, y); }),
          first(high, low, [&](float y) { return panel(body.x, y); })};
}

// The share of a corner of the screen, left of and above the panel, that shows the tile's
// ground rather than its spots: most of it, where a checker would show half.
float GroundShare(const CBackBufferPixels& pixels) {
  int ground = 0, samples = 0;
  for (float y = 1796.0f; y < 1990.0f; y += 4.0f) {
    for (float x = 1796.0f; x < 1960.0f; x += 4.0f) {
      ground += Near(pixels.At2D(x, y), SLoadingLooks::kGround, 4);
      ++samples;
    }
  }
  return float(ground) / float(samples);
}

// At any window size the screen stands in the 4:3 frame as in a 1024 x 768 window: its panel
// at the same places of the frame and ending inside it, its ground the tile's, nothing of it
// in the bars around.
void DrawInTheFrameAtEverySize(int) {
  SLoadingScreenGround ground;
  g_nLanguageIndex = 0;
  const struct {
    int width, height;
    SBackBufferPixel barInside;  // a pixel of a bar, beside the panel's right part where there is one
  } sizes[] = {{1024, 768, {}}, {1920, 1080, {1919, 900}}, {1280, 1024, {1270, 1020}}};
  SPanelEdges at4To3;
  // The menu's camera, as the loading screen before a kitchen finds it.
  ground.m_Camera.SetFov(std::numbers::pi_v<float> / 4);
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    Platform::MoveWindow(g_Display.m_pWindow, 0, 0, size.width, size.height);
    // As the menu leaves it: in front of its layouts and applied.
    ground.m_Camera.LookAt({0, 0, 2.405f, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
    ground.m_Camera.Apply();
    Pannato::CLoadingScreen screen;
    screen.LoadTextures();
    ASSERT_TRUE(RenderBegin());
    ASSERT_EQ(g_Display.m_nClientWidth, size.width) << "the back buffer follows the window";
    screen.Draw();
    const CBackBufferPixels pixels;
    RenderEnd();
    const SPoint2D body = InPicture(screen, SLoadingLooks::kBodyU, SLoadingLooks::kBodyV);
    ASSERT_TRUE(Near(pixels.At2D(body.x, body.y), SLoadingLooks::kPanel, 3)) << "the panel's body";
    const SPanelEdges edges = FindPanelEdges(pixels, body);
    const SPoint2D topLeft = InPicture(screen, SLoadingLooks::kPanelLeft, SLoadingLooks::kPanelTop);
    const SPoint2D bottomRight = InPicture(screen, SLoadingLooks::kPanelRight, SLoadingLooks::kPanelBottom);
    EXPECT_NEAR(edges.right, bottomRight.x, 2.0f) << "the panel ends where its picture does";
    EXPECT_LT(edges.right, 2296.0f) << "the panel ends inside the frame, the ground beyond it";
    EXPECT_LT(edges.bottom, 2300.0f) << "the panel ends above the frame's foot";
    EXPECT_NEAR(edges.bottom, bottomRight.y, 2.0f);
    EXPECT_NEAR(edges.left, topLeft.x, 2.0f);
    EXPECT_NEAR(edges.top, topLeft.y, 2.0f);
    if (size.width == 1024) at4To3 = edges;
    // One pixel at 1024 x 768 is half a unit across and two thirds of one down.
    EXPECT_NEAR(edges.left, at4To3.left, 1.0f);
    EXPECT_NEAR(edges.right, at4To3.right, 1.0f);
    EXPECT_NEAR(edges.top, at4To3.top, 1.5f);
    EXPECT_NEAR(edges.bottom, at4To3.bottom, 1.5f);
    EXPECT_GT(GroundShare(pixels), 0.75f) << "the tile's ground";
    if (size.width != 1024) {
      EXPECT_EQ(pixels.At(size.barInside.x, size.barInside.y) & 0xFFFFFF, 0u) << "the bar stays clear";
    }
  }
  Platform::MoveWindow(g_Display.m_pWindow, 0, 0, 1024, 768);
  g_bChecked = true;
}

int Distance(uint32_t pixel, const uint8_t* texel) {
  const int drawn[3] = {int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF)};
  return std::abs(drawn[0] - texel[0]) + std::abs(drawn[1] - texel[1]) + std::abs(drawn[2] - texel[2]);
}

// The middle texel of each waiting food's picture on the panel's body, of the kitchen's loading
// picture (or none, -1).
using SFoodMiddles = std::array<std::array<uint8_t, 3>, 4>;
SFoodMiddles FoodMiddles(int kitchen) {
  SFoodMiddles middles;
  for (int i = 0; i < 4; ++i) {
    SRgbaImage food = PaintNamedFood(WaitingFoods(kitchen)[i], 64);
    SRgbaImage middle = PaintFlat(1, 1, SLoadingLooks::kPanel);
    PaintOver(middle, food, -32, -32);
    std::copy(middle.At(0, 0), middle.At(0, 0) + 3, middles[i].begin());
  }
  return middles;
}

// How far the drawn panel's foods are from those of a loading picture, summed over their
// middles: their pictures, a quarter of the panel's height square, stand at these corners.
int PanelDistance(const CBackBufferPixels& pixels, const Pannato::CLoadingScreen& screen, const SFoodMiddles& foods) {
  const SPoint2D corners[4] = {{0.05f, 0.1f}, {0.17f, 0.1f}, {0.05f, 0.66f}, {0.17f, 0.66f}};
  int distance = 0;
  for (int i = 0; i < 4; ++i) {
    const SPoint2D at = InPicture(screen, corners[i].x + 0.0625f, corners[i].y + 0.125f);
    distance += Distance(pixels.At2D(at.x, at.y), foods[i].data());
  }
  return distance;
}

// While a kitchen loads, the screen shows that kitchen's place all over, above the tile (its
// upper left corner in the place's own colour), and its own foods on the panel; with no
// kitchen set, the tile and foods of every kitchen.
void DrawEachKitchensOwnPictures(int) {
  SLoadingScreenGround ground;
  g_nLanguageIndex = 0;
  ground.m_Camera.SetFov(std::numbers::pi_v<float> / 4);
  const int kitchens = Pannato::CLoadingScreen::kKitchenCount;
  std::vector<SFoodMiddles> foods;  // of no kitchen, then of each
  for (int kitchen = -1; kitchen < kitchens; ++kitchen) foods.push_back(FoodMiddles(kitchen));
  for (int kitchen = -1; kitchen < kitchens; ++kitchen) {
    SCOPED_TRACE(kitchen);
    Pannato::CLoadingScreen::SetKitchen(kitchen);
    ground.m_Camera.LookAt({0, 0, 2.405f, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
    ground.m_Camera.Apply();
    Pannato::CLoadingScreen screen;
    screen.LoadTextures();
    ASSERT_TRUE(RenderBegin());
    screen.Draw();
    const CBackBufferPixels pixels;
    RenderEnd();
    EXPECT_EQ(screen.GetPlaceTexture() != nullptr, kitchen >= 0);
    if (kitchen >= 0) {
      EXPECT_TRUE(Near(pixels.At2D(1796.0f, 1796.0f), SPlaceLooks::kCorners[kitchen], 4)) << "the place's corner";
    } else {
      EXPECT_GT(GroundShare(pixels), 0.75f) << "the tile's ground";
    }
    for (int other = -1; other < kitchens; ++other) {
      if (other == kitchen) continue;
      EXPECT_LT(PanelDistance(pixels, screen, foods[kitchen + 1]), PanelDistance(pixels, screen, foods[other + 1]))
          << "the foods more like those of kitchen " << other;
    }
  }
  Pannato::CLoadingScreen::SetKitchen(-1);
  g_bChecked = true;
}

}  // namespace

TEST(LoadingScreenGL, ShowsTheLoadingKitchensOwnPlaceAndFoods) {
  CWorkingFolder restore(std::filesystem::current_path().string());
  g_bChecked = false;
  ASSERT_EQ(TestSupport::RunEngine(DrawEachKitchensOwnPictures), 0);
  EXPECT_TRUE(g_bChecked);
}

TEST(LoadingScreenGL, StandsInTheFrameAtEveryWindowSizeOverItsTile) {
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
