// The game's screens in a window of another shape than 4:3. The kitchen's world may reach past
// the centred 4:3 frame; nothing of the interface does: drawn without the world, the bars stay
// the clear colour while a day is served (the HUD, the order bubbles of the customers walking
// in, the tutorial's bubble, an achievement announced, which also keeps clear of the HUD),
// paused, at the day's statistics, in the shop, in the comics after the kitchens and in the
// ending, and so do the splash, the menus on the way and the loading screen. Behind a screen
// that covers the whole frame the world keeps out of the bars too. The kitchen frozen behind
// the statistics and the shop stays as the day left it, as far as it reached past the frame.
// The world drawn beyond the frame ends at the kitchen's room: customers walking in show only
// inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/ScreenFrame.h"
#include "Platform/Window/Window.h"
#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_GameMain.h"
#include "Src/Game/PN_LevelData.h"
#include "Tests/Gui/DayEndLooks.h"
#include "Tests/Gui/MenuProgram.h"
#include "Tests/Gui/ScreenTourDay.h"
#include "Tests/Gui/ScreenTourSteps.h"

namespace {

struct SWindowShape {
  const char* name;
  int width, height;
};
// The frame follows the window's shape, not its size: small windows of the desktops' shapes
// (1920 x 1080, 1280 x 1024) draw the same frames at a fraction of the cost.
const SWindowShape kShapes[] = {{"16x9", 1024, 576}, {"5x4", 640, 512}};
void PrintTo(const SWindowShape& shape, std::ostream* out) { *out << shape.name; }

bool Clear(uint32_t pixel) { return (pixel & 0xFFFFFF) == 0; }

bool InFrame(const SScreenFrame& frame, int x, int y) {
  return x >= frame.m_nX && x < frame.m_nX + frame.m_nWidth && y >= frame.m_nY && y < frame.m_nY + frame.m_nHeight;
}

// Every other pixel of the bars both ways: the rows above and below the frame whole, the rows
// beside it left and right of it.
void ExpectBarsClear(const CBackBufferPixels& frame, const std::string& screen) {
  const SScreenFrame inside = ScreenFrameOf(frame.GetWidth(), frame.GetHeight());
  int drawn = 0;
  std::optional<SPlace> first;
  auto scan = [&](int y, int from, int to) {
    for (int x = from + (from & 1); x < to; x += 2) {
      if (Clear(frame.At(x, y))) continue;
      if (!first) first = SPlace{float(x), float(y)};
      ++drawn;
    }
  };
  for (int y = 0; y < frame.GetHeight(); y += 2) {
    if (!InFrame(inside, inside.m_nX, y)) {
      scan(y, 0, frame.GetWidth());
      continue;
    }
    scan(y, 0, inside.m_nX);
    scan(y, inside.m_nX + inside.m_nWidth, frame.GetWidth());
  }
  EXPECT_EQ(drawn, 0) << screen << " drew outside the frame, first at pixel (" << (first ? first->x : 0) << ", "
                      << (first ? first->y : 0) << ")";
}

void ExpectInterfaceInFrame(const std::string& screen) { ExpectBarsClear(InterfaceFrame(), screen); }

// The stops at a screen that covers the whole frame, the kitchen behind it: the comics, the
// pause menu's options and help.
bool CoversKitchen(const std::string& screen) {
  for (const char* covering : {"the comic after kitchen", "50-pause-options", "50-pause-help"}) {
    if (screen.rfind(covering, 0) == 0) return true;
  }
  return false;
}

// There the kitchen's world keeps out of the bars too, as it does behind the menus: the whole
// frame's bars stay the clear colour.
void ExpectInterfaceAlone(const std::string& screen) {
  ExpectInterfaceInFrame(screen);
  if (CoversKitchen(screen)) ExpectBarsClear(DrawProgramFrame(), screen + ", over the kitchen");
}

// The room the world ends at: the kitchen's back wall and its counter.
const char* const kRoomGroups[] = {"Environment", "Table"};

// The frame drawn with only the groups named.
template <size_t kCount>
CBackBufferPixels FrameOfGroups(const char* const (&names)[kCount]) {
  std::vector<std::pair<Kestrom::SSceneGroup*, uint8_t>> saved;
  for (Kestrom::SSceneGroup* group : Kestrom::GetSceneManager()->GetGroups()) {
    saved.emplace_back(group, group->m_bEnabled);
    const bool named = std::find_if(std::begin(names), std::end(names),
                                    [group](const char* name) { return group->m_szName == name; }) != std::end(names);
    if (!named) group->m_bEnabled = 0;
  }
  const CBackBufferPixels frame = DrawProgramFrame();
  for (const auto& [group, enabled] : saved) group->m_bEnabled = enabled;
  return frame;
}

// The box of the pixels drawn, right and bottom outside; none when nothing was drawn. (The
// loops over every pixel read plain arrays: the tests run unoptimised.)
std::optional<SShownText> DrawnBox(const CBackBufferPixels& frame) {
  const int width = frame.GetWidth(), height = frame.GetHeight();
  const uint32_t* pixels = frame.GetPixels().data();
  SShownText box{"", width, height, 0, 0};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (Clear(pixels[size_t(y) * size_t(width) + size_t(x)])) continue;
      box.left = std::min(box.left, x), box.right = std::max(box.right, x + 1);
      box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y + 1);
    }
  }
  if (box.right == 0) return std::nullopt;
  return box;
}

// Nothing of the world beside the room (a customer walking in, an effect) shows where the room
// isn't: over the bars beyond the room's walls.
void ExpectWorldInRoom(const std::string& screen) {
  const std::optional<SShownText> room = DrawnBox(FrameOfGroups(kRoomGroups));
  ASSERT_TRUE(room) << screen << ": no room drawn";
  const CBackBufferPixels world = FrameOfGroups(kWorldGroups);
  const int width = world.GetWidth();
  const uint32_t* pixels = world.GetPixels().data();
  int outside = 0;
  std::optional<SPlace> first;
  for (int y = 0; y < world.GetHeight(); ++y) {
    for (int x = 0; x < width; ++x) {
      const bool inRoom = x >= room->left && x < room->right && y >= room->top && y < room->bottom;
      if (inRoom || Clear(pixels[size_t(y) * size_t(width) + size_t(x)])) continue;
      if (!first) first = SPlace{float(x), float(y)};
      ++outside;
    }
  }
  EXPECT_EQ(outside, 0) << screen << ": the world drew past the room [" << room->left << ", " << room->right << "] x ["
                        << room->top << ", " << room->bottom << "], first at pixel (" << (first ? first->x : 0) << ", "
                        << (first ? first->y : 0) << ")";
}

const SWindowShape* g_pShape = nullptr;
bool g_bGameFrameChecked = false;

// The program in a window of the shape, from a fresh save (its profiles standing) or from one
// whose kitchens are all open (its main menu standing).
class CFramedGame {
 public:
  explicit CFramedGame(bool fresh)
      : m_Tour(m_Program, [](const std::string& screen, const std::vector<const char*>&, std::vector<STextSwitch>) {
          ExpectInterfaceAlone(screen);
        }) {
    if (!fresh) WriteSeasonedSave();
    // Windowed: a full-screen window keeps the display's size.
    Kestrom::CDataSaver& saver = *Kestrom::g_pSaveModule->GetDataSaver();
    static_cast<Pannato::SSaveData*>(saver.GetRecord())->m_bFullscreen = 0;
    EXPECT_TRUE(saver.Save());
    m_Tour.Screen(fresh ? CMenu::SCREEN_PROFILES : CMenu::SCREEN_MAIN);
    const SWindowShape shape = *g_pShape;
    m_Tour.m_Steps.push_back(
        CheckStep([shape] { Platform::MoveWindow(g_Display.m_pWindow, 0, 0, shape.width, shape.height); }));
    Wait(m_Tour.m_Steps, 3);
    m_Tour.m_Steps.push_back(CheckStep([shape] {
      ASSERT_EQ(g_Display.m_nClientWidth, shape.width) << "the back buffer follows";
      ASSERT_EQ(g_Display.m_nClientHeight, shape.height);
    }));
  }
  ~CFramedGame() { Platform::MoveWindow(g_Display.m_pWindow, 0, 0, 1024, 768); }
  void Run() {
    m_Program.Run(m_Tour.m_Steps);
    g_bGameFrameChecked = true;
  }

  CMenuProgram m_Program;
  CTourSteps m_Tour;
};

// The splash, in a window that takes the shape as the start-up's show begins: a program
// before it leaves a save that asks for a window (a full screen keeps the display's size).
void SplashFrames(int) {
  const SWindowShape shape = *g_pShape;
  {
    const CMenuProgram before;
    Kestrom::CDataSaver& saver = *Kestrom::g_pSaveModule->GetDataSaver();
    static_cast<Pannato::SSaveData*>(saver.GetRecord())->m_bFullscreen = 0;
    EXPECT_TRUE(saver.Save());
  }
  {
    const CSplashLook splash(
        [shape](const CBackBufferPixels& frame) {
          ASSERT_EQ(frame.GetWidth(), shape.width) << "the back buffer follows";
          ExpectBarsClear(frame, "the splash");
        },
        [shape] { Platform::MoveWindow(g_Display.m_pWindow, 0, 0, shape.width, shape.height); });
    const CMenuProgram program;
  }
  Platform::MoveWindow(g_Display.m_pWindow, 0, 0, 1024, 768);
  g_bGameFrameChecked = true;
}

// A first start: the profiles, the new profile, the intro, the main menu, the days, the
// loading screen and the first day with the tutorial's first bubble.
void FirstStartFrames(int) {
  CFramedGame game(true);
  game.m_Tour.FirstStart([](const CBackBufferPixels& frame) { ExpectBarsClear(frame, "the loading screen"); });
  game.Run();
}

// A day of the second kitchen, looked at every few frames while the customers walk in: six
// looks from the one given on (a case for each half of the walk keeps each short).
void ServingFramesFrom(int firstLook) {
  CFramedGame game(false);
  CTourSteps& tour = game.m_Tour;
  tour.OpenKitchen(2, kFirstDay);
  Wait(tour.m_Steps, 15 * (firstLook - 1));
  for (int look = firstLook; look < firstLook + 6; ++look) {
    Wait(tour.m_Steps, 15);
    const std::string screen = "the kitchen serving, " + std::to_string(look * 15) + " frames on";
    tour.Look(screen, {});
    tour.m_Steps.push_back(CheckStep([screen] { ExpectWorldInRoom(screen); }));
  }
  game.Run();
}
void ServingFrames(int) { ServingFramesFrom(1); }
void LaterServingFrames(int) { ServingFramesFrom(7); }

// A customer of the second kitchen walking in from the side, looked at once it has come past
// the room's wall (at x = 1.4) but not yet into it: on a wide screen the frame shows the world
// as far as x = 1.78.
bool WalkingInPastTheWall(const CGame& game) {
  for (const Pannato::CCustomer* customer : game.GetLevelData()->GetCustomers()) {
    const float x = std::fabs(customer->GetModelNode()->m_fX);
    if (customer->m_nState == Pannato::CCustomer::kStateWalkingIn && x > 1.6f && x < 1.9f) return true;
  }
  return false;
}

void WalkingInFrames(int) {
  CFramedGame game(false);
  CTourSteps& tour = game.m_Tour;
  const CGame& played = tour.m_Game;
  tour.ServeDay(2, kFirstDay);
  tour.m_Steps.push_back(UntilStep([&played] { return WalkingInPastTheWall(played); }));
  tour.m_Steps.push_back(CheckStep([] { ExpectWorldInRoom("a customer walking in"); }));
  game.Run();
}

// The first kitchen's first day with an achievement announced: its title and its reward keep
// clear of the HUD in every language at this shape too.
void AnnouncedFrames(int) {
  CFramedGame game(false);
  game.m_Tour.OpenKitchen(1, kFirstDay);
  AnnouncementOverHudStops(game.m_Tour, "an achievement announced in kitchen 1");
  game.Run();
}

// The last kitchen's first day opened, served and paused, with the pause menu's options and
// help; then restarted from the pause menu, its opening's first frames looked at.
void PausedFrames(int) {
  CFramedGame game(false);
  CTourSteps& tour = game.m_Tour;
  CGame& played = tour.m_Game;
  tour.OpenKitchen(Pannato::kEnvironmentCount, kFirstDay);
  Type(tour.m_Steps, SDL_SCANCODE_ESCAPE);
  tour.m_Steps.push_back(UntilStep([&played] { return played.IsPaused(); }));
  Wait(tour.m_Steps, 5);
  tour.Look("the pause menu", {});
  PauseScreenStops(tour);
  tour.ClickToOpenDay("PauseMenu", "root/buttons/Restart", "the day restarted from the pause menu");
  game.Run();
}

// The last kitchen's first day won: its statistics over the kitchen as the day left it, the
// day retried and won again, and its shop over the same kitchen, with a tooltip.
void DayEndFrames(int) {
  CFramedGame game(false);
  CTourSteps& tour = game.m_Tour;
  CGame& played = tour.m_Game;
  tour.ServeDay(Pannato::kEnvironmentCount, kFirstDay);
  tour.EndDayWon();
  StatisticsOpeningStop(tour, "the statistics opening");
  Wait(tour.m_Steps, 30);
  tour.Look("the statistics", {});
  RetriedStatisticsStops(tour, "the statistics retried");
  Wait(tour.m_Steps, 30);
  ShopOpeningStops(tour, "the shop opening");
  Wait(tour.m_Steps, 20);
  tour.Click("Kitchen5Shop", "root/Frame/ingredient1/area");
  tour.m_Steps.push_back(UntilStep([&played] { return ShopTooltip(played)->m_fAlpha >= 1.0f; }));
  Wait(tour.m_Steps, 5);
  tour.Look("the shop with a tooltip", {});
  game.Run();
}

// The comic after the kitchen, from its last day won.
template <int kitchen>
void ComicFrames(int) {
  CFramedGame game(false);
  game.m_Tour.KitchenComic(kitchen, "the comic after kitchen " + std::to_string(kitchen));
  game.Run();
}

// The ending, from a kitchen left once the game is completed.
void EndingFrames(int) {
  CFramedGame game(false);
  CTourSteps& tour = game.m_Tour;
  tour.Click("MainMenu", "root/buttons/play");
  tour.Screen(CMenu::SCREEN_LEVELS);
  tour.Click("LevelSelection", kFirstDay);
  tour.GameState(CGame::GS_SERVING);
  tour.Ending("the ending");
  game.Run();
}

struct SFramedGroup {
  const char* name;
  void (*frames)(int);
};
const SFramedGroup kGroups[] = {{"Splash", SplashFrames},
                                {"FirstStart", FirstStartFrames},
                                {"Serving", ServingFrames},
                                {"LaterServing", LaterServingFrames},
                                {"WalkingIn", WalkingInFrames},
                                {"Announced", AnnouncedFrames},
                                {"Paused", PausedFrames},
                                {"DayEnd", DayEndFrames},
                                {"ComicAfterKitchen1", ComicFrames<1>},
                                {"ComicAfterKitchen2", ComicFrames<2>},
                                {"ComicAfterKitchen3", ComicFrames<3>},
                                {"ComicAfterKitchen4", ComicFrames<4>},
                                {"Ending", EndingFrames}};
void PrintTo(const SFramedGroup& group, std::ostream* out) { *out << group.name; }

class GameScreenFrame : public testing::TestWithParam<std::tuple<SWindowShape, SFramedGroup>> {};

}  // namespace

TEST_P(GameScreenFrame, NothingOfTheInterfaceLeavesTheFrame) {
  SScratchSave save;
  g_pShape = &std::get<0>(GetParam());
  g_bGameFrameChecked = false;
  const int status = TestSupport::RunEngine(std::get<1>(GetParam()).frames);
  Pannato::g_bGameCompleted = false;
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(g_bGameFrameChecked);
}

INSTANTIATE_TEST_SUITE_P(ScreenFrame, GameScreenFrame,
                         testing::Combine(testing::ValuesIn(kShapes), testing::ValuesIn(kGroups)),
                         [](const testing::TestParamInfo<GameScreenFrame::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });
