#pragma once

// The screen tour's way through the program: the steps that open each screen as a player
// does and stop on it, for the tests that look at the stops (readable texts, the screen frame).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Framework/App/ksEventHandler.h"
#include "Framework/App/ksLoadScreen.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/Engine.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Customer.h"
#include "Src/Game/PN_Game.h"
#include "Src/Game/PN_GameMain.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_AchievementBubble.h"
#include "Src/Gui/PN_AnimatedTextBubble.h"
#include "Src/Gui/PN_Comics.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_LoadingScreen.h"
#include "Src/Gui/PN_Menu.h"
#include "Src/Gui/PN_OpeningSign.h"
#include "Src/Gui/PN_TextBubble.h"
#include "Src/Gui/PN_UpgradeMenu.h"
#include "Tests/Gui/DayOpeningLooks.h"
#include "Tests/Gui/MenuProgram.h"
#include "Tests/Gui/ScreenLooks.h"

namespace {

using Pannato::CGame;
using Pannato::CMenu;

const char* const kFirstDay = "root/Icons/FastFood_icon_lock01";
// The intro, the comics after the first four kitchens (each numbered after its kitchen), the
// ending.
const int kIntroComic = 0, kEndingComic = 5;
// The panels of each comic.
const int kComicPanels = 3;
// The least room around a comic's "Skip" button on its frame's rim, in units of the 2D screen.
const float kSkipMargin = 0.04f;
const char* const kLastDay = "root/Icons/FastFood_icon_lock15";
// The opening sign's progress near the end of its swing in (0.5).
const float kSignAboutToRest = 0.45f;

// What a test does at a stop: the screen's name, the layouts whose texts it shows, its other
// texts.
using LookAtStop = std::function<void(const std::string& screen, const std::vector<const char*>& layouts,
                                      std::vector<STextSwitch> texts)>;

// Along its edges a bubble's rim lies outside its rectangle, beyond a band of its fill a
// little wider than this (a quarter of the rim's 0.1); at the corners it rounds inwards.
const float kBubbleFillBeyond = 0.02f;

// A bubble's rectangle, grown by the margin on every side.
inline FramePlace BubblePlace(const Pannato::CTextBubble* bubble, float margin = 0.0f) {
  return [bubble, margin](int width, int height) {
    const float x = bubble->m_Position.x, y = bubble->m_Position.y;
    const float halfWidth = bubble->m_fWidth / 2 + margin, halfHeight = bubble->m_fHeight / 2 + margin;
    return PixelBox(x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight, width, height);
  };
}

// A bubble's stacked entries, each taken out of the frame by its font (the bubble gives an
// entry its alpha as it draws it) and kept clear of the rim's edges; or its own one text,
// found on its fill in the bubble's rectangle, as its owner may style it anew at every draw
// (the tutorial does).
inline std::vector<STextSwitch> BubbleTexts(const std::string& name, Pannato::CTextBubble* bubble) {
  if (!bubble) return {};
  if (bubble->GetEntries().empty()) {
    STextSwitch text{name, nullptr};
    text.find = [name, bubble](const CBackBufferPixels& frame) -> std::optional<SShownText> {
      if (!bubble->m_bActive) return std::nullopt;
      return FindTextOnFill(name, frame, BubblePlace(bubble)(frame.GetWidth(), frame.GetHeight()));
    };
    text.said = [bubble] { return bubble->GetText(); };
    return {text};
  }
  std::vector<STextSwitch> texts;
  for (const Pannato::CTextBubble::SEntry& entry : bubble->GetEntries()) {
    Kestrom::SLayoutObject* object = entry.m_pText;
    CFont* font = object->m_pFont;
    const std::string line = name + " line " + std::to_string(texts.size() + 1);
    texts.push_back({line, [object, font](bool shown) { object->m_pFont = shown ? font : nullptr; }, true, object,
                     BubblePlace(bubble, kBubbleFillBeyond)});
  }
  return texts;
}

// The order bubbles of the customers at the counter, each as a box that the HUD's texts keep
// clear of.
inline std::vector<STextSwitch> OrderBubbles(CGame& game) {
  std::vector<STextSwitch> bubbles;
  for (Pannato::CCustomer* customer : game.GetLevelData()->GetCustomers()) {
    Kestrom::ISceneNode* node = customer->GetBubbleNode();
    if (!node || !(node->m_nFlags & Kestrom::SCENE_NODE_SHOWN)) continue;
    bubbles.push_back({"order bubble " + std::to_string(bubbles.size() + 1),
                       [node](bool shown) { Pannato::SetNodeShown(*node, shown); }, false});
  }
  return bubbles;
}

// The day over, as its clock or its last customer ends it.
inline void EndDay(CGame& game) {
  Kestrom::SEvent over;
  over.m_nType = CGame::EVENT_DAY_OVER;
  game.HandleEvent(over);
}

inline bool ComicPlaying() {
  const Pannato::CContext* context = Pannato::CContext::Get();
  return context && context->m_pComics && context->m_pComics->IsPlaying();
}

// The comic's moving scene left out of the frame while it lives (its panels and button stay).
class CHiddenComicScene {
 public:
  CHiddenComicScene() : m_pGroup(Kestrom::GetSceneManager()->FindGroup("Comics")) {
    EXPECT_NE(m_pGroup, nullptr) << "no comic's scene";
    if (!m_pGroup) return;
    m_nEnabled = m_pGroup->m_bEnabled;
    m_pGroup->m_bEnabled = 0;
  }
  ~CHiddenComicScene() {
    if (m_pGroup) m_pGroup->m_bEnabled = m_nEnabled;
  }
  CHiddenComicScene(const CHiddenComicScene&) = delete;
  CHiddenComicScene& operator=(const CHiddenComicScene&) = delete;

 private:
  Kestrom::SSceneGroup* m_pGroup;
  uint8_t m_nEnabled = 0;
};

// The splash, looked at in the middle of its show while it lives: the start-up shows it while
// the program is made (the show reads no scripted input). What is given to do first is done
// once the show's clock runs.
class CSplashLook {
 public:
  using Look = std::function<void(const CBackBufferPixels&)>;
  explicit CSplashLook(Look look, std::function<void()> first = {}) {
    s_Look = std::move(look);
    s_First = std::move(first);
    s_bLooked = false;
    SetPumpHook(&CSplashLook::OnPump);
  }
  ~CSplashLook() {
    SetPumpHook(nullptr);
    EXPECT_TRUE(s_bLooked) << "the splash was not shown long enough to be looked at";
    s_Look = nullptr;
    s_First = nullptr;
  }
  CSplashLook(const CSplashLook&) = delete;
  CSplashLook& operator=(const CSplashLook&) = delete;

 private:
  // Of the start-up's show of 1.6 s, the splash stands whole from 0.3 s to 1.3 s; the frame
  // timer starts again with the show, and at the start of a pass the frame of the pass before
  // stands in the back buffer.
  static constexpr float kSeenSeconds = 0.7f;
  static void OnPump() {
    const float elapsed = g_pFrameTimer->GetElapsed();
    if (s_First && elapsed > 0.0f) std::exchange(s_First, nullptr)();
    if (s_bLooked || elapsed < kSeenSeconds) return;
    s_bLooked = true;
    s_Look(CBackBufferPixels());
  }
  static inline Look s_Look;
  static inline std::function<void()> s_First;
  static inline bool s_bLooked = false;
};

class CTourSteps {
 public:
  CTourSteps(CMenuProgram& program, LookAtStop look)
      : m_Menu(*program.m_States.m_pMenu), m_Game(*program.m_States.m_pGame), m_Look(std::move(look)) {}

  // A stop: the screen named, the layouts whose texts it shows and the other texts.
  void Look(const std::string& screen, std::vector<const char*> layouts,
            std::function<std::vector<STextSwitch>()> more = {}) {
    m_Steps.push_back(CheckStep(
        [this, screen, layouts, more] { m_Look(screen, layouts, more ? more() : std::vector<STextSwitch>{}); }));
  }
  void Screen(int32_t screen) {
    m_Steps.push_back(UntilStep(
        [this, screen] { return m_Menu.GetCurrentScreen() == screen && m_Game.GetGameState() == CGame::GS_NONE; }));
    Wait(m_Steps, 15);
  }
  void GameState(int32_t state) {
    m_Steps.push_back(UntilStep([this, state] { return m_Game.GetGameState() == state && !Kestrom::GetLoadScreen(); }));
    Wait(m_Steps, 10);
  }
  void Click(const char* layout, const char* object) { ClickObject(m_Steps, layout, object); }
  // A click that opens a day (a day chosen, a retry): the day's first frame looked at as
  // soon as it was presented.
  void ClickToOpenDay(const char* layout, const char* object, const std::string& name) {
    ClickObject(m_Steps, layout, object, 0);
    m_Steps.push_back(UntilStep([this, name] {
      if (m_Game.GetGameState() != CGame::GS_OPENING || Kestrom::GetLoadScreen()) return false;
      LookAtOpeningFirstFrame(m_Game, name);
      return true;
    }));
  }
  // A menu screen from the main menu and back.
  void MenuScreen(const char* button, int32_t screen, const char* layout, const std::string& name) {
    Click("MainMenu", button);
    Screen(screen);
    Look(name, {layout});
    Type(m_Steps, SDL_SCANCODE_ESCAPE);
    Screen(CMenu::SCREEN_MAIN);
  }
  // Paused, then back to the main menu.
  void LeaveKitchen() {
    Type(m_Steps, SDL_SCANCODE_ESCAPE);
    m_Steps.push_back(UntilStep([this] { return m_Game.IsPaused(); }));
    Wait(m_Steps, 3);
    Click("PauseMenu", "root/buttons/MainMenu");
  }
  // The kitchen's days from the main menu, its tab chosen.
  void KitchenDays(int kitchen) {
    static const char* const kTabs[5] = {"root/Tabs/tab1", "root/Tabs/tab2", "root/Tabs/tab3", "root/Tabs/tab4",
                                         "root/Tabs/tab5"};
    Click("MainMenu", "root/buttons/play");
    Screen(CMenu::SCREEN_LEVELS);
    Click("LevelSelection", kTabs[kitchen - 1]);
    Wait(m_Steps, 5);
  }
  // The kitchen's days from the main menu, pictured; the day given opened and pictured while
  // it opens and while it serves.
  void OpenKitchen(int kitchen, const char* day) {
    const std::string n = std::to_string(kitchen);
    KitchenDays(kitchen);
    Look("2" + n + "-levels-kitchen" + n, {"LevelSelection"});
    m_Steps.push_back(CheckStep(CLookedAtLoadingScreen::Want));
    ClickToOpenDay("LevelSelection", day, "3" + n + "-kitchen" + n + "-opening-first-frame");
    GameState(CGame::GS_OPENING);
    // Its own picture, without texts but the word "loading".
    LookAtLoading([n](const CBackBufferPixels& frame) { WriteScreenPicture(frame, "2" + n + "-loading-kitchen" + n); });
    // The opening sign, about to rest, swings from one draw to the next: the picture, and the
    // day's goal announced over it.
    m_Steps.push_back(UntilStep([this] { return m_Game.GetOpeningSign()->GetProgress() >= kSignAboutToRest; }));
    Look("3" + n + "-kitchen" + n + "-opening", {},
         [this] { return BubbleTexts("goal", m_Game.GetGoalAnnouncement()->GetBubble()); });
    m_Steps.push_back(CheckStep([this, n] { ExpectGoalBubbleHigh(m_Game, "kitchen " + n + " opening", true); }));
    GameState(CGame::GS_SERVING);
    Wait(m_Steps, 200);
    Look("4" + n + "-kitchen" + n, {"HUD"}, [this] { return OrderBubbles(m_Game); });
  }
  // The day given of the kitchen, from the main menu to its serving, without a stop.
  void ServeDay(int kitchen, const char* day) {
    KitchenDays(kitchen);
    Click("LevelSelection", day);
    GameState(CGame::GS_SERVING);
  }
  // The kitchen's last day won: once its statistics are closed, the next kitchen's comic
  // plays over the days, looked at on its first and last panels.
  void KitchenComic(int kitchen, const std::string& name) {
    ServeDay(kitchen, kLastDay);
    WinDay();
    Click("statistics", "root/buttons/ok");
    Comic(kitchen, name, true);
  }
  // A fresh save: the profiles, the new profile's window, the intro's first panel, the main
  // menu, the first kitchen's days, the loading screen (as the loading thread draws it, looked
  // at once the kitchen stands) and the first day with the tutorial's first bubble.
  void FirstStart(const std::function<void(const CBackBufferPixels&)>& lookAtLoadingScreen) {
    Screen(CMenu::SCREEN_PROFILES);
    Look("01-profiles", {"ProfileMenu"});
    Click("ProfileMenu", "root/Profiles/slot1");
    Wait(m_Steps, 10);
    Click("ProfileMenu", "root/CreateProfile/characters/avatar1");
    for (SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_A})
      TypeLetter(m_Steps, key, key == SDL_SCANCODE_A ? "А" : "Д");
    Look("02-new-profile", {"ProfileMenu"});
    Click("ProfileMenu", "root/CreateProfile/ok");
    Comic(kIntroComic, "03-comic-intro");
    Screen(CMenu::SCREEN_MAIN);
    Look("04-main-menu", {"MainMenu"});
    Click("MainMenu", "root/buttons/play");
    Screen(CMenu::SCREEN_LEVELS);
    Look("05-levels-kitchen1", {"LevelSelection"});
    m_Steps.push_back(CheckStep(CLookedAtLoadingScreen::Want));
    ClickToOpenDay("LevelSelection", kFirstDay, "06-kitchen1-opening-first-frame");
    GameState(CGame::GS_SERVING);
    LookAtLoading(lookAtLoadingScreen);
    m_Steps.push_back(UntilStep([this] { return m_Game.GetTutorial() && m_Game.GetTutorial()->IsRunning(); }));
    Wait(m_Steps, 60);
    Look("07-kitchen1-tutorial", {"HUD"}, [this] { return BubbleTexts("tutorial", m_Game.GetTextBubble()); });
  }
  // The frame the loading screen kept of the load just over (CLookedAtLoadingScreen::Want
  // before it started), handed to the look.
  void LookAtLoading(const std::function<void(const CBackBufferPixels&)>& look) {
    m_Steps.push_back(CheckStep([look] {
      const std::optional<CBackBufferPixels> frame = CLookedAtLoadingScreen::TakeFrame();
      ASSERT_TRUE(frame) << "the loading screen drew too few frames to be looked at";
      look(*frame);
    }));
  }
  // The day ends with its goal made: it closes. The money counts in the day's progress, which
  // decides what follows the statistics, only once a frame of serving has run.
  void EndDayWon() {
    CGame& game = m_Game;
    m_Steps.push_back(
        CheckStep([&game] { game.GetPlayer()->AddMoney(game.GetLevelData()->GetMinimumMoneyToWin() + 1.0f); }));
    m_Steps.push_back(UntilStep([&game] { return game.GetProgress() >= 1.0f; }));
    m_Steps.push_back(CheckStep([&game] { EndDay(game); }));
  }
  // The day ends with its goal made: its statistics show.
  void WinDay() {
    EndDayWon();
    GameState(CGame::GS_DAY_STATISTICS);
    // The figures counted up (1.5 s) and the result popped in.
    Wait(m_Steps, 30);
  }
  // The game marked completed, left for the menu: the ending plays.
  void Ending(const std::string& name) {
    m_Steps.push_back(CheckStep([] { Pannato::g_bGameCompleted = true; }));
    LeaveKitchen();
    Comic(kEndingComic, name);
  }
  // The comic playing, looked at on its first panel (and on its last, when asked), then
  // skipped.
  void Comic(int comic, const std::string& name, bool lastPanel = false) {
    m_Steps.push_back(UntilStep(ComicPlaying));
    Wait(m_Steps, 30);
    LookAtComic(comic, name);
    if (lastPanel) {
      for (int panel = 1; panel < kComicPanels; ++panel) Type(m_Steps, SDL_SCANCODE_SPACE);
      Wait(m_Steps, 30);
      LookAtComic(comic, name + "-last-panel");
      Type(m_Steps, SDL_SCANCODE_SPACE);
      Wait(m_Steps, 5);
      return;
    }
    SkipComic(m_Steps);
  }
  // Each draw moves the comic's scene on, so its texts are told apart with the scene left out
  // (they stand on the opaque rim and button); then the whole frame is looked at, whose
  // picture stands, with the "Skip" button on the frame's rim.
  void LookAtComic(int comic, const std::string& name) {
    static const char* const kLayouts[] = {"ComicsLayout_0", "ComicsLayout_1", "ComicsLayout_2",
                                           "ComicsLayout_3", "ComicsLayout_4", "ComicsLayout_5"};
    const char* layout = kLayouts[comic];
    m_Steps.push_back(CheckStep([this, name, layout] {
      {
        const CHiddenComicScene hidden;
        m_Look(name, {layout}, {});
      }
      m_Look(name, {}, {});
      if (const Kestrom::SLayoutObject* skip = FindLoadedObject(layout, "root/skip")) {
        ExpectButtonOnFrameRim(name, DrawProgramFrame(), *skip, kSkipMargin);
      }
    }));
  }

  const CMenu& m_Menu;
  CGame& m_Game;
  LookAtStop m_Look;
  std::vector<SInputStep> m_Steps;
};

// Every kitchen open, every lesson seen, money to spend in the last kitchen (below the
// savings' achievement, whose bubble would come with the first day's goal).
inline void WriteSeasonedSave() {
  WriteFirstDayWonSave();
  Kestrom::CDataSaver& saver = *Kestrom::g_pSaveModule->GetDataSaver();
  Pannato::SProfile& profile = static_cast<Pannato::SSaveData*>(saver.GetRecord())->m_aProfiles[0];
  profile.m_nReachedLevel = Pannato::kLevelCount - 1;
  for (float& progress : profile.m_afLevelProgress) progress = 1.6f;
  profile.m_afEnvironmentMoney[Pannato::kEnvironmentCount - 1] = 250.0f;
  ASSERT_TRUE(saver.Save());
}

inline Pannato::CAchievementBubble& AchievementBubble() {
  return dynamic_cast<Pannato::CAchievementBubble&>(*Pannato::CContext::Get()->m_pAchievementBubble);
}

// A bubble as a whole: the box it draws, taken out of the frame by leaving it inactive.
inline STextSwitch WholeBubble(const std::string& name, Pannato::CTextBubble* bubble) {
  STextSwitch whole{name, [bubble](bool shown) { bubble->m_bActive = shown; }, false};
  whole.said = [bubble] { return bubble->GetText(); };
  return whole;
}

inline Pannato::CTextBubble* ShopTooltip(CGame& game) {
  return dynamic_cast<Pannato::CUpgradeMenu&>(*game.GetUpgradeMenu()).GetTooltip();
}

}  // namespace
