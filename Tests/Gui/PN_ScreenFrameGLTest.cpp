// The menu's screens in a window of another shape than 4:3: each draws in the centred 4:3
// frame, its ground where it lies in a 1024 x 768 window, and the bars around stay clear; a
// click lands through the same frame.
#include <gtest/gtest.h>

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/ScreenFrame.h"
#include "Platform/Window/Window.h"
#include "Src/Gui/PN_Menu.h"
#include "Tests/Gui/MenuProgram.h"
#include "Tools/ContentBuilder/Writers/DemoMenu.h"
#include "Tools/ContentBuilder/Writers/DemoMenuScreens.h"

using Pannato::CMenu;

namespace {

struct SWindowShape {
  const char* name;
  int width, height;
};
const SWindowShape kShapes[] = {{"16:9", 1920, 1080}, {"5:4", 1280, 1024}};

// A corner of the menu's ground, in the frame.
const float kGroundX = -1.28f, kGroundY = 0.98f;

// Pixels of the bars outside the frame that are not the clear colour, on a grid of 8.
int DrawnInBars(const CBackBufferPixels& frame) {
  const SScreenFrame inside = ScreenFrameOf(frame.GetWidth(), frame.GetHeight());
  int drawn = 0;
  for (int y = 0; y < frame.GetHeight(); y += 8) {
    for (int x = 0; x < frame.GetWidth(); x += 8) {
      const bool inFrame = x >= inside.m_nX && x < inside.m_nX + inside.m_nWidth && y >= inside.m_nY &&
                           y < inside.m_nY + inside.m_nHeight;
      drawn += !inFrame && (frame.At(x, y) & 0xFFFFFF) != 0;
    }
  }
  return drawn;
}

class CFramedTour {
 public:
  CFramedTour(CMenuProgram& program, const SWindowShape& shape) : m_Menu(*program.m_States.m_pMenu), m_Shape(shape) {}

  // The window takes the shape once the menu stands; the next frames follow it.
  void Resize() {
    m_Steps.push_back(UntilStep([this] { return m_Menu.GetCurrentScreen() == CMenu::SCREEN_MAIN; }));
    m_Steps.push_back(
        CheckStep([this] { Platform::MoveWindow(g_Display.m_pWindow, 0, 0, m_Shape.width, m_Shape.height); }));
    Wait(m_Steps, 3);
    m_Steps.push_back(
        CheckStep([this] { EXPECT_EQ(g_Display.m_nClientWidth, m_Shape.width) << "the back buffer follows"; }));
  }
  // The screen opened from the main menu's button shows its ground in the frame and nothing
  // in the bars.
  void Open(const char* button, int32_t screen, const uint8_t (&ground)[3], const char* name) {
    ClickObject(m_Steps, "MainMenu", button);
    m_Steps.push_back(UntilStep([this, screen] { return m_Menu.GetCurrentScreen() == screen; }));
    Wait(m_Steps, kScreenInFrames);
    Expect(ground, name);
    Type(m_Steps, SDL_SCANCODE_ESCAPE);
    m_Steps.push_back(UntilStep([this] { return m_Menu.GetCurrentScreen() == CMenu::SCREEN_MAIN; }));
    Wait(m_Steps, kScreenInFrames);
  }
  void Expect(const uint8_t (&ground)[3], const char* name) {
    m_Steps.push_back(CheckStep([&ground, name] {
      const CBackBufferPixels frame = DrawProgramFrame();
      const SPlace place = Projected(kGroundX, kGroundY);
      EXPECT_TRUE(ColorsWithin(frame.At2D(place.x, place.y), Rgb(ground), 3, false)) << name << " shows its ground";
      EXPECT_EQ(DrawnInBars(frame), 0) << name << " drew in the bars";
    }));
  }

  const CMenu& m_Menu;
  SWindowShape m_Shape;
  std::vector<SInputStep> m_Steps;
};

const SWindowShape* g_pShape = nullptr;
bool g_bFrameChecked = false;

void Tour(int) {
  CMenuProgram program;
  WriteFirstDayWonSave();
  // Windowed: a full-screen window keeps the display's size.
  Kestrom::CDataSaver& saver = *Kestrom::g_pSaveModule->GetDataSaver();
  static_cast<Pannato::SSaveData*>(saver.GetRecord())->m_bFullscreen = 0;
  ASSERT_TRUE(saver.Save());
  CFramedTour tour(program, *g_pShape);
  tour.Resize();
  tour.Expect(SMenuColours::kBack, "the main menu");
  tour.Open("root/buttons/options", CMenu::SCREEN_OPTIONS, SMenuScreenColours::kGrounds[2], "the options");
  tour.Open("root/buttons/achievements", CMenu::SCREEN_ACHIEVEMENTS, SMenuScreenColours::kGrounds[1],
            "the achievements");
  tour.Open("root/buttons/help", CMenu::SCREEN_HELP, SMenuScreenColours::kGrounds[4], "the help");
  tour.Open("root/buttons/credits", CMenu::SCREEN_CREDITS, SMenuScreenColours::kGrounds[5], "the credits");
  tour.Open("root/buttons/play", CMenu::SCREEN_LEVELS, SMenuScreenColours::kGrounds[0], "the level selection");
  ClickObject(tour.m_Steps, "MainMenu", "root/buttons/exit");
  program.Run(tour.m_Steps);
  Platform::MoveWindow(g_Display.m_pWindow, 0, 0, 1024, 768);
  g_bFrameChecked = true;
}

}  // namespace

TEST(ScreenFrame, TheMenusScreensDrawInTheFrameAndClicksLandThroughIt) {
  for (const SWindowShape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    SScratchSave save;
    g_pShape = &shape;
    g_bFrameChecked = false;
    ASSERT_EQ(TestSupport::RunEngine(Tour), 0);
    EXPECT_TRUE(g_bFrameChecked);
  }
}
