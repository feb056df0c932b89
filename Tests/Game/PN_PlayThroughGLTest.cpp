// The whole program from a fresh start in a real window of its own X display, over the
// packed content as it ships: a new cook makes a profile, plays the first day as the tutorial
// teaches it, buys an upgrade and leaves; the save file keeps what the day gave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksLoadScreen.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/App/ksSaveModule.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksQuickNode.h"
#include "Fulcra/Math/RandFloat.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineClock.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/RenderStates.h"
#include "Platform/Window/SDLWindow.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Game.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_Stats.h"
#include "Src/Gui/PN_GuiLabel.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_LevelSelection.h"
#include "Src/Gui/PN_LevelStatistics.h"
#include "Src/Gui/PN_MainMenu.h"
#include "Src/Gui/PN_Menu.h"
#include "Src/Gui/PN_OpeningSign.h"
#include "Src/Gui/PN_ProfileMenu.h"
#include "Src/Gui/PN_TextObjectNode.h"
#include "Src/Gui/PN_Tutorial.h"
#include "Src/Gui/PN_UpgradeMenu.h"
#include "Support/BuiltContent.h"
#include "Support/EngineFixture.h"
#include "Support/Game/KitchenPlayer.h"
#include "Support/RenderEngine.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScriptedPlayer.h"
#include "Support/SdlEvents.h"
#include "Support/TempFolder.h"
#include "Support/VirtualDisplay.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tests/Gui/MenuProgram.h"

using Pannato::CGame;
using Pannato::CMenu;
using Pannato::CTutorial;

namespace {

// Seeds both scripted players and, in Run, the program's random numbers, so the run repeats the
// same way each time.
const uint32_t kSeed = 40;
const int kMenuFrameLimit = PlayedFrames(120);
const int kKitchenFrameLimit = PlayedFrames(120);
// SplashPump presses Return only after this many seconds have passed since construction; the test
// then expects the splash to be gone within a second.
const float kSplashSeen = 0.5f;

// The program's screens, each kept where the test reaches the last one made.
class CKeptScreens : public Pannato::IScreenFactory {
 public:
  // Each Create forwards to the program's own factory and hands the screen back to the caller, who
  // owns it; Keep also notes a raw pointer, so each slot names the newest screen of its kind.
  // Screens that aren't kept are forwarded untouched.
  std::unique_ptr<Pannato::ILevelStatistics> CreateLevelStatistics() override {
    return Keep(m_pStatistics, Program().CreateLevelStatistics());
  }
  std::unique_ptr<Pannato::IUpgradeMenu> CreateUpgradeMenu() override {
    return Keep(m_pShop, Program().CreateUpgradeMenu());
  }
  std::unique_ptr<Pannato::IPauseMenu> CreatePauseMenu() override { return Program().CreatePauseMenu(); }
  std::unique_ptr<Pannato::ITutorial> CreateTutorial() override {
    return Keep(m_pTutorial, Program().CreateTutorial());
  }
  std::unique_ptr<Pannato::ILevelSelection> CreateLevelSelection() override {
    return Keep(m_pSelection, Program().CreateLevelSelection());
  }
  std::unique_ptr<Pannato::IOptions> CreateOptions() override { return Program().CreateOptions(); }
  std::unique_ptr<Pannato::IHelp> CreateHelp() override { return Program().CreateHelp(); }
  std::unique_ptr<Pannato::IComics> CreateComics() override { return Keep(m_pComics, Program().CreateComics()); }
  std::unique_ptr<Pannato::ILanguageSelection> CreateLanguageSelection() override {
    return Program().CreateLanguageSelection();
  }
  std::unique_ptr<Pannato::IAchievements> CreateAchievements() override { return Program().CreateAchievements(); }
  std::unique_ptr<Pannato::ICredits> CreateCredits() override { return Program().CreateCredits(); }

  // These getters give null until the first screen of that kind is made. The stages' ready checks
  // rely on that null to wait.
  Pannato::CLevelStatistics* Statistics() const { return dynamic_cast<Pannato::CLevelStatistics*>(m_pStatistics); }
  Pannato::CUpgradeMenu* Shop() const { return dynamic_cast<Pannato::CUpgradeMenu*>(m_pShop); }
  Pannato::CLevelSelection* Selection() const { return dynamic_cast<Pannato::CLevelSelection*>(m_pSelection); }
  const Pannato::CTutorial* Tutorial() const { return dynamic_cast<const Pannato::CTutorial*>(m_pTutorial); }
  Pannato::IComics* Comics() const { return m_pComics; }

 private:
  static Pannato::IScreenFactory& Program() { return Pannato::GetProgramScreens(); }
  template <class TScreen>
  static std::unique_ptr<TScreen> Keep(TScreen*& slot, std::unique_ptr<TScreen> screen) {
    // The pointer is noted before ownership moves out, because the returned unique_ptr is what the
    // program keeps.
    slot = screen.get();
    return screen;
  }

  Pannato::ILevelStatistics* m_pStatistics = nullptr;
  Pannato::IUpgradeMenu* m_pShop = nullptr;
  Pannato::ITutorial* m_pTutorial = nullptr;
  Pannato::ILevelSelection* m_pSelection = nullptr;
  Pannato::IComics* m_pComics = nullptr;
};

// False when there is no context or no comics object yet, so the check is usable before start-up
// finishes.
bool IsComicPlaying() {
  const Pannato::CContext* context = Pannato::CContext::Get();
  return context && context->m_pComics && context->m_pComics->IsPlaying();
}

// The layout point of a screen's item, where the current camera draws it.
Vector4 ItemPlace(const Pannato::CGuiScreen& screen, const char* item) {
  // A missing item fails the expectation but still yields a zero place, so the click goes ahead at
  // the origin and the stage does not stall.
  const Pannato::IGuiItem* found = screen.FindItem(item);
  EXPECT_NE(found, nullptr) << item;
  if (!found || !found->m_pObject) return {};
  return {found->m_pObject->m_fX, found->m_pObject->m_fY, 0.0f, 0.0f};
}

// Whether every pixel of the frame last drawn has the first one's colour, on a grid of
// every fourth pixel.
bool IsOneColour(const CBackBufferPixels& pixels) {
  // Sampling every fourth column and row checks one pixel in sixteen. On a 1024 x 768 frame that
  // is 256 x 192 = 49152 samples, each compared with the top-left pixel.
  const uint32_t first = pixels.At(0, 0);
  for (int y = 0; y < g_Display.m_nClientHeight; y += 4) {
    for (int x = 0; x < g_Display.m_nClientWidth; x += 4) {
      if (pixels.At(x, y) != first) return false;
    }
  }
  return true;
}

// A place of the shop: its price's label, its button and the star its first purchase turns
// yellow. The ingredient places come first, then the environment's.
struct SShopPlace {
  std::string costLabel, button, firstStar;
  // Index of the word in the profile's upgrade row that holds this place's level.
  int32_t levelWord;  // of the profile's upgrade row
};

// Probes UpgradeCost<kind>1, 2, and so on until a name is missing, so the places follow the
// layout's numbering. If Ingr1 to Ingr3 exist, they get level words first, first+1 and first+2.
// The list's order is the place index that BuyTheCheapestUpgrade passes to GetCostText.
std::vector<SShopPlace> ShopPlaces(const Pannato::CGuiScreen& screen) {
  const struct {
    const char* family;
    const char* frame;
    int32_t firstWord;
  } families[] = {{"Ingr", "ingredient", Pannato::kUpgradeIngredientLevelWord},
                  {"Env", "env", Pannato::kUpgradeEnvironmentLevelWord}};
  std::vector<SShopPlace> places;
  for (const auto& family : families) {
    const std::string kind = family.family;
    int n = 1;
    for (; screen.FindItem(("UpgradeCost" + kind + std::to_string(n)).c_str()); ++n) {
      places.push_back({"UpgradeCost" + kind + std::to_string(n), "ButtonUpgrade" + kind + std::to_string(n),
                        "root/Frame/" + std::string(family.frame) + std::to_string(n) + "/StarWhite1",
                        family.firstWord + n - 1});
    }
    // A family with at least one place names its final button with "Last" rather than its number.
    if (n > 1) places.back().button = "ButtonUpgrade" + kind + "Last";
  }
  return places;
}

// The frame's pixel where the current camera draws the layout object's centre.
uint32_t PixelAt(const CBackBufferPixels& frame, const Kestrom::SLayoutObject& object) {
  Vector4 place{};
  // The camera is applied first so the projection uses the view the frame was drawn with.
  GetCurrentCamera()->Apply();
  ProjectToScreen(Vector3{object.m_fX, object.m_fY, 0.0f, 0.0f}, &place);
  return frame.At2D(place.x, place.y);
}

// The next frame the program draws, read just before it is presented: a node of its own,
// drawn last, reads the back buffer.
class CFrameGrab {
 public:
  ~CFrameGrab() { Release(); }

  // The node joins the last group drawn until the frame is taken.
  void Request() {
    // A request already pending is left alone. A new request drops any frame held from before, so
    // IsTaken reports only the frame this node grabs.
    if (m_pNode) return;
    m_pTaken.reset();
    const PtrToMember0::Ptr<CFrameGrab> take(this, &CFrameGrab::Take);
    m_pNode = new Kestrom::CQuickNode("frame grab", &take);
    // Joining the last group drawn means the node runs after everything else in the frame, just
    // before it is presented.
    Kestrom::GetSceneManager()->AddNode(m_pNode, kLastGroup);
    m_pNode->m_nFlags |= Kestrom::SCENE_NODE_SHOWN;
  }
  bool IsTaken() const { return m_pTaken != nullptr; }
  // The frame taken, handed over.
  std::unique_ptr<CBackBufferPixels> Hand() { return std::move(m_pTaken); }
  // The node is removed only while a scene manager still exists, as it may already be gone at
  // teardown. The pointer is cleared either way, so a later Request makes a fresh node.
  void Release() {
    if (m_pNode && Kestrom::GetSceneManager()) Kestrom::GetSceneManager()->RemoveNode(m_pNode);
    m_pNode = nullptr;
  }

 private:
  static constexpr const char* kLastGroup = "SystemInfo";
  // Constructing CBackBufferPixels reads the back buffer as it stands while this node draws.
  void Take() { m_pTaken = std::make_unique<CBackBufferPixels>(); }

  Kestrom::CQuickNode* m_pNode = nullptr;
  std::unique_ptr<CBackBufferPixels> m_pTaken;
};

// One thing the player waits for, and what it does when it comes; the run goes on to the
// next once Act answers true.
struct SStage {
  // Names the stage in failure messages and in the run's log.
  const char* name;
  // Polled on every look of the menus' player; until it is true, no frame is grabbed and act is
  // not called.
  std::function<bool()> ready;
  // Answering false keeps the same stage, so it is looked at again after a fresh frame; the comic
  // and the shop rely on this.
  std::function<bool()> act;
};

// What the run saw, for the checks after it.
struct SSeen {
  bool loadingShown = false;
  bool openingSign = false;
  std::set<int32_t> tutorialSteps;
  bool won = false;
  // Stays below zero until NoteDayEnd records the day clock, which makes that record happen only
  // once.
  float closedAt = -1.0f;
  Pannato::SLevelRecord record{};
  float dayMoney = -1.0f;
  float goal = -1.0f;
  float bankedBeforeShop = -1.0f;
  int32_t boughtWord = -1;
  float boughtCost = -1.0f;
  // The day-related fields below keep -1 as "not seen", which the test's checks would show as a
  // mismatch.
  int32_t reachedInSelection = -1;
};

class CPlayThrough {
 public:
  // The scripted player calls Look each time it looks and reads time from the engine clock. The
  // stages' lambdas capture this, so the object must stay where it was made. m_fStart is taken at
  // construction, so the splash length is measured from here.
  CPlayThrough()
      : m_Player(
            kSeed, kMenuFrameLimit, [this](CScriptedPlayer&) { Look(); }, [] { return GetTimeSeconds(); }),
        m_Kitchen(kSeed, kKitchenFrameLimit) {
    m_aStages = Stages();
  }

  // The program from its start (the splash shows while the application's Init runs) until
  // it quits; then the save file as the data saver reads it.
  void Run() {
    // The pump hook is a plain function, so it reaches this run through the static pointer.
    s_pRun = this;
    // The players were made before the engine's window.
    SetEventWindow(SDL_GetWindowID(g_Display.m_pWindow->sdlWindow));
    SeedRandom(kSeed);
    // Every event pump now runs Pump, including the pumps made during the application's Init
    // below.
    SetPumpHook(&CPlayThrough::OnPump);
    // Constructing the program runs Init with its splash. m_pProgram stays null until construction
    // returns, which is what sends Pump to SplashPump meanwhile.
    m_pProgram = std::make_unique<CMenuProgram>(kBuiltPackedRoots, m_Screens);
    m_fSplashLength = GetTimeSeconds() - m_fStart;
    // Returns when the program quits, after the last stage clicks Exit.
    m_pProgram->m_Application.Run();
    // The hook is cleared before the save is read, and the save is read before the program is
    // destroyed, because it uses that program's data saver.
    SetPumpHook(nullptr);
    ReadSaveFile();
    m_pProgram.reset();
    s_pRun = nullptr;
  }

  bool Finished() const { return m_nStage == m_aStages.size(); }
  const char* StageName() const { return Finished() ? "the end" : m_aStages[m_nStage].name; }
  std::string Log() const { return "menus:\n" + m_Player.GetLog() + "kitchen:\n" + m_Kitchen.GetLog(); }
  const SSeen& Seen() const { return m_Seen; }
  // Valid only while the program exists.
  CMenu& Menu() const { return *m_pProgram->m_States.m_pMenu; }
  // How long the start-up's splash showed.
  float SplashLength() const { return m_fSplashLength; }
  const Pannato::SSaveData& SaveFile() const { return m_SaveFile; }
  bool WasSaveRead() const { return m_bSaveRead; }

 private:
  static void OnPump() { s_pRun->Pump(); }

  // Sends each pump to at most one part: the splash before the program exists, nothing while a
  // loading screen stands, the kitchen player while serving, and otherwise the menus' player.
  void Pump() {
    if (!m_pProgram) {
      SplashPump();
      return;
    }
    if (const CLoadScreen* loading = Kestrom::GetLoadScreen()) {
      // It draws on a thread of its own: the test sees that it stands, not its pixels.
      if (m_bLevelChosen && !m_Seen.loadingShown) {
        m_Seen.loadingShown = true;
        m_Player.Note("the loading screen, " + std::to_string(loading->GetFrameCount()) + " frames drawn");
      }
      // Neither player acts while loading.
      return;
    }
    if (IsGameIn(CGame::GS_SERVING)) {
      // The menus' player is not pumped while serving, so the stages wait until the day closes.
      WatchServing();
      return;
    }
    // The day's end is recorded before the menus' player acts on the statistics screen.
    NoteDayEnd();
    m_Player.Pump();
  }

  void WatchServing() {
    const Pannato::CTutorial* tutorial = m_Screens.Tutorial();
    // The set keeps each tutorial state seen on any serving pump once, whatever its order or
    // length.
    if (tutorial && tutorial->IsRunning()) m_Seen.tutorialSteps.insert(tutorial->GetState());
    m_Kitchen.Watch(Game().GetCookingManager(), tutorial);
    m_Kitchen.Pump();
  }

  void NoteDayEnd() {
    const bool closed = IsGameIn(CGame::GS_DAY_WON) || IsGameIn(CGame::GS_DAY_LOST);
    if (!closed || m_Seen.closedAt >= 0.0f) return;
    m_Seen.won = IsGameIn(CGame::GS_DAY_WON);
    // The clock, record, day money and goal are read on the first pump after the day closes,
    // before later screens can change them.
    m_Seen.closedAt = Game().GetDayClock();
    m_Seen.record = *Game().GetStats()->GetLevelRecord();
    m_Seen.dayMoney = Game().GetPlayer()->GetDayMoney();
    m_Seen.goal = Game().GetLevelData()->GetMinimumMoneyToWin();
  }

  // The look of the menus' player: the stage's action once it is ready.
  void Look() {
    if (Finished()) return;
    const SStage& stage = m_aStages[m_nStage];
    if (!stage.ready()) {
      m_Grab.Release();
      return;
    }
    if (!m_Grab.IsTaken()) {
      m_Grab.Request();
      return;
    }
    // The handed frame stays in m_pPresented, and the stage's checks compare their pixels against
    // it.
    m_pPresented = m_Grab.Hand();
    m_Grab.Release();
    // A one-colour frame fails the test but the run goes on, so the later checks still report.
    if (IsOneColour(*m_pPresented)) ADD_FAILURE() << "a frame of one colour at: " << stage.name;
    if (stage.act()) {
      m_Player.Note(std::string("done: ") + stage.name);
      ++m_nStage;
    }
  }

  CGame& Game() const { return *m_pProgram->m_States.m_pGame; }
  // The game's state is GS_NONE while it is not the application's; the menu is the other.
  bool IsMenuOn(int32_t screen) const {
    return m_pProgram && !Kestrom::GetLoadScreen() && Menu().GetEnterCount() > 0 &&
           Game().GetGameState() == CGame::GS_NONE && Menu().GetCurrentScreen() == screen;
  }
  bool IsGameIn(int32_t state) const {
    // False before the program exists and during loading, so the game object is only asked for its
    // state when the check can use it.
    return m_pProgram && !Kestrom::GetLoadScreen() && Game().GetGameState() == state;
  }

  void Click(const Pannato::CGuiScreen& screen, const char* item) {
    const Vector4 place = ItemPlace(screen, item);
    // The label is only for the log: snprintf cuts it to fit 48 bytes.
    char where[48];
    std::snprintf(where, sizeof(where), " at (%.2f, %.2f)", place.x, place.y);
    m_Player.Click(place, item + std::string(where));
  }
  void Type(const char* keys) {
    for (const char* key = keys; *key; ++key) {
      // Maps lowercase letters onto SDL's consecutive letter scancodes: 'd' gives SDL_SCANCODE_A +
      // 3.
      m_Player.Type(SDL_Scancode(SDL_SCANCODE_A + (*key - 'a')), std::string(1, *key));
    }
  }

  // While the application's Init shows the splash: Return once it has shown half a second.
  void SplashPump() {
    // Runs once, and only after kSplashSeen; earlier pumps during Init do nothing.
    if (m_bSplashSkipped || GetTimeSeconds() - m_fStart < kSplashSeen) return;
    if (IsOneColour(CBackBufferPixels())) ADD_FAILURE() << "the splash is a frame of one colour";
    m_Player.Type(SDL_SCANCODE_RETURN, "Return, to skip the splash");
    // The player is pumped here so the key goes out while Init is still running; the main Pump
    // does not reach the menus' player yet.
    m_Player.Pump();
    m_bSplashSkipped = true;
  }

  std::vector<SStage> Stages();
  void CheckStatistics();
  bool BuyTheCheapestUpgrade();
  void CheckBoughtStar();
  void ReadSaveFile();

  CKeptScreens m_Screens;
  CFrameGrab m_Grab;
  std::unique_ptr<CBackBufferPixels> m_pPresented;
  std::unique_ptr<CMenuProgram> m_pProgram;
  CScriptedPlayer m_Player;
  CKitchenPlayer m_Kitchen;
  std::vector<SStage> m_aStages;
  size_t m_nStage = 0;
  float m_fStart = GetTimeSeconds();
  float m_fSplashLength = -1.0f;
  bool m_bSplashSkipped = false;
  bool m_bLevelChosen = false;
  SSeen m_Seen;
  Pannato::SSaveData m_SaveFile{};
  bool m_bSaveRead = false;
  SShopPlace m_Bought;
  uint32_t m_nStarBefore = 0;
  static inline CPlayThrough* s_pRun = nullptr;
};

std::vector<SStage> CPlayThrough::Stages() {
  auto profiles = [this]() -> const Pannato::CGuiScreen& { return *Menu().GetProfileMenu()->GetScreen(); };
  auto mainMenu = [this]() -> const Pannato::CGuiScreen& { return *Menu().GetMainMenu()->GetScreen(); };
  return {
      {"the profile screen", [this] { return IsMenuOn(CMenu::SCREEN_PROFILES); },
       [this, profiles] {
         // The virtual display is made at 1024 x 768, so a fresh save must open at that size.
         EXPECT_EQ(g_Display.m_nClientWidth, 1024) << "a fresh save starts in full screen, the display's size";
         EXPECT_EQ(g_Display.m_nClientHeight, 768);
         Click(profiles(), "profile1");
         return true;
       }},
      {"the new profile's cooks", [this] { return Menu().GetProfileMenu()->IsCreateMode(); },
       [this, profiles] {
         Click(profiles(), "avatar1");
         return true;
       }},
      {"the new profile's name", [this] { return Menu().GetProfileMenu()->GetSelectedAvatar() == 0; },
       [this] {
         Type("ada");
         return true;
       }},
      {"the new profile's ok",
       [this] { return std::strcmp(Menu().GetProfileMenu()->GetNameInput().GetText(), "ADA") == 0; },
       [this, profiles] {
         Click(profiles(), "ok");
         return true;
       }},
      {"the intro comic, a panel at a time", [this] { return IsComicPlaying() || IsMenuOn(CMenu::SCREEN_MAIN); },
       [this] {
         if (!IsComicPlaying()) return true;
         m_Player.Type(SDL_SCANCODE_SPACE, "Space");
         return false;
       }},
      {"the main menu", [this] { return IsMenuOn(CMenu::SCREEN_MAIN) && !IsComicPlaying(); },
       [this, mainMenu] {
         auto* name = dynamic_cast<const Pannato::CGuiLabel*>(mainMenu().FindItem("PlayerName"));
         EXPECT_TRUE(name && std::strcmp(name->GetTextNode()->GetText(), "ADA") == 0) << "the main menu names the cook";
         Click(mainMenu(), "ButtonPlay");
         return true;
       }},
      {"the level selection", [this] { return IsMenuOn(CMenu::SCREEN_LEVELS) && m_Screens.Selection(); },
       [this] {
         Click(*m_Screens.Selection()->GetScreen(), "Level_1");
         // From here on, a loading screen counts as the one between the menu and the kitchen.
         m_bLevelChosen = true;
         return true;
       }},
      {"the kitchen's opening", [this] { return IsGameIn(CGame::GS_OPENING); },
       [this] {
         const Pannato::COpeningSign* sign = Game().GetOpeningSign();
         m_Seen.openingSign = sign && sign->GetPhase() != Pannato::COpeningSign::kNoPhase;
         return true;
       }},
      {"the day's statistics, counted up",
       [this] {
         const Pannato::CLevelStatistics* statistics = m_Screens.Statistics();
         return IsGameIn(CGame::GS_DAY_STATISTICS) && statistics && statistics->IsVisible() &&
                statistics->GetTime() >= Pannato::CLevelStatistics::kCountUpTime;
       },
       [this] {
         CheckStatistics();
         Click(*m_Screens.Statistics()->GetScreen(), "OkButton");
         return true;
       }},
      {"the shop",
       [this] { return IsGameIn(CGame::GS_UPGRADE_SHOP) && m_Screens.Shop() && m_Screens.Shop()->IsVisible(); },
       [this] { return BuyTheCheapestUpgrade(); }},
      {"the shop, bought", [this] { return !m_Screens.Shop()->IsStarPopping(); },
       [this] {
         CheckBoughtStar();
         Click(*m_Screens.Shop()->GetScreen(), "OkButton");
         return true;
       }},
      {"the day's level selection",
       [this] {
         return IsGameIn(CGame::GS_LEVEL_SELECTION) && m_Screens.Selection() && m_Screens.Selection()->IsVisible();
       },
       [this] {
         // Recorded for the test's check that day 2 is open.
         m_Seen.reachedInSelection = m_Screens.Selection()->GetReachedLevel();
         Click(*m_Screens.Selection()->GetScreen(), "Exit");
         return true;
       }},
      {"the main menu again", [this] { return IsMenuOn(CMenu::SCREEN_MAIN); },
       [this, mainMenu] {
         // Exit ends the application's Run, which hands control back to CPlayThrough::Run.
         Click(mainMenu(), "ButtonExit");
         return true;
       }},
  };
}

void CPlayThrough::CheckStatistics() {
  m_Player.Note("the statistics");
  const Pannato::CLevelStatistics& statistics = *m_Screens.Statistics();
  // The result's picture draws where the frame shows its colour.
  Kestrom::SLayoutObject* completed = statistics.GetScreen()->GetLayoutData()->Find("root/LevelCompleted");
  ASSERT_NE(completed, nullptr);
  EXPECT_TRUE(completed->m_bVisible);
  Kestrom::CSceneManager& scene = *Kestrom::GetSceneManager();
  // The same point is sampled with the picture shown and then hidden; a difference proves the
  // picture covers its own place. Visibility is restored before the screen goes on.
  const uint32_t withPicture = ScenePixelAt(scene, completed->m_fX, completed->m_fY);
  completed->m_bVisible = false;
  const uint32_t withoutPicture = ScenePixelAt(scene, completed->m_fX, completed->m_fY);
  completed->m_bVisible = true;
  EXPECT_NE(withPicture, withoutPicture) << "root/LevelCompleted draws at its place";
  // The presented frame must match the sample with the picture within a tolerance of 2 per
  // channel.
  EXPECT_TRUE(ColorsWithin(PixelAt(*m_pPresented, *completed), withPicture, 2, false))
      << "the presented frame shows it";

  const Pannato::SLevelRecord& day = *Game().GetStats()->GetLevelRecord();
  const float banked = Game().GetPlayer()->GetEnvironmentMoney();
  m_Seen.bankedBeforeShop = banked;
  // Figures in the screen's order: served, lost, earnings less tips, tips, profit floored at zero,
  // and banked money, each cut to a whole number. Earnings 30.5 with tips 4.2 show 26 and 4.
  const int expected[] = {day.m_nServed,
                          day.m_nLost,
                          int(day.m_fEarnings - day.m_fTips),
                          int(day.m_fTips),
                          int(std::max(0.0f, day.m_fEarnings - day.m_fSpent)),
                          int(banked)};
  for (int32_t figure = 0; figure < Pannato::CLevelStatistics::kFigureCount; ++figure) {
    // Figures from kFirstMoneyFigure on carry a leading "$".
    const std::string money = figure >= Pannato::CLevelStatistics::kFirstMoneyFigure ? "$" : "";
    EXPECT_EQ(statistics.GetFigureText(figure), money + std::to_string(expected[figure]))
        << Pannato::CLevelStatistics::kFigureLabels[figure];
  }
}

// A person reads the prices shown and buys the cheapest one the banked money pays.
bool CPlayThrough::BuyTheCheapestUpgrade() {
  Pannato::CUpgradeMenu& shop = *m_Screens.Shop();
  const Pannato::CGuiScreen& screen = *shop.GetScreen();
  // The layout's places must match the shop's own count, since the place index is used for both.
  const std::vector<SShopPlace> places = ShopPlaces(screen);
  EXPECT_EQ(int32_t(places.size()), shop.GetPlaceCount());
  const float money = Game().GetPlayer()->GetEnvironmentMoney();
  int32_t cheapest = -1;
  for (int32_t place = 0; place < int32_t(places.size()); ++place) {
    const Pannato::IGuiItem* label = screen.FindItem(places[size_t(place)].costLabel.c_str());
    // Hidden price labels are places not on offer, so they are skipped.
    if (!label || !label->IsVisible()) continue;
    const std::string price = shop.GetCostText(place);
    // The price starts at its first digit or minus sign, so "$40" reads as 40.
    const float cost = std::stof(price.substr(price.find_first_of("-0123456789")));
    // Only a strictly lower cost replaces the choice, so among equal prices the first place in
    // layout order wins; m_Seen.boughtCost holds the running lowest.
    if (cost <= money && (cheapest < 0 || cost < m_Seen.boughtCost)) {
      cheapest = place;
      m_Seen.boughtCost = cost;
    }
  }
  EXPECT_GE(cheapest, 0) << "the day's money pays an upgrade";
  // Answering false keeps the stage, so the shop is read again on a later look.
  if (cheapest < 0) return false;
  m_Seen.boughtWord = places[size_t(cheapest)].levelWord;
  m_Bought = places[size_t(cheapest)];
  // The star's pixel before the click, taken from the presented frame, is what CheckBoughtStar
  // compares against.
  m_nStarBefore = PixelAt(*m_pPresented, *screen.GetLayoutData()->Find(m_Bought.firstStar.c_str()));
  m_Player.Click(ItemPlace(screen, m_Bought.button.c_str()), m_Bought.button);
  return true;
}

void CPlayThrough::CheckBoughtStar() {
  const Pannato::CGuiScreen& screen = *m_Screens.Shop()->GetScreen();
  const Kestrom::CLayout2D& layout = *screen.GetLayoutData();
  const Kestrom::SLayoutObject* star = layout.Find(m_Bought.firstStar.c_str());
  ASSERT_NE(star, nullptr) << m_Bought.firstStar;
  // Turning yellow is checked as sharing the texture of the layout's root/StarYellow object.
  EXPECT_EQ(star->m_pTexture, layout.Find("root/StarYellow")->m_pTexture) << m_Bought.firstStar << " turned yellow";
  EXPECT_NE(PixelAt(*m_pPresented, *star), m_nStarBefore) << "the frame shows the star's new colour";
}

// The save file over a blanked record, read by the data saver the program used.
void CPlayThrough::ReadSaveFile() {
  Kestrom::CDataSaver& saver = *Kestrom::g_pSaveModule->GetDataSaver();
  auto& record = *static_cast<Pannato::SSaveData*>(saver.GetRecord());
  // Zeroing the record first means any field the load leaves alone reads as zero, not as the
  // program's last in-memory state.
  std::memset(&record, 0, sizeof(record));
  // The test treats false as the save file's check value failing.
  m_bSaveRead = saver.Load();
  m_SaveFile = record;
}

// What the first day teaches: the hamburger's lesson on the first hamburger, the cola's on
// the cola.
const int32_t kFirstDaySteps[] = {CTutorial::STEP_BREAD,
                                  CTutorial::STEP_MEAT,
                                  CTutorial::STEP_MEAT_COOKING,
                                  CTutorial::STEP_MEAT_ON_BREAD,
                                  CTutorial::STEP_HAMBURGER_TO_CUSTOMER,
                                  CTutorial::STEP_CUSTOMER_SERVED,
                                  CTutorial::STEP_COLA};

}  // namespace

// The first day's lessons; all three served and their money collected, the day ends early
// and won; the statistics, the shop, the level selection and the main menu's Exit. A frame of
// one colour at any of them fails the run.
TEST(PlayThrough, AFreshStartPlaysTheFirstDayAndTheSaveKeepsIt) {
  // The run needs a real X server, provided by Xvfb.
  if (!IsInstalled("Xvfb")) GTEST_SKIP() << "needs Xvfb (scripts/deps.sh)";
  CVirtualDisplay display(1024, 768);
  ASSERT_FALSE(display.GetName().empty());
  // SDL is sent to the virtual display through x11 with silent audio, so the run needs neither a
  // screen nor a sound device.
  CScopedEnvironment x("DISPLAY", display.GetName().c_str());
  CScopedEnvironment video("SDL_VIDEODRIVER", "x11");
  CScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");
  // The working folder is put back when the test ends, in case the program changes it.
  CWorkingFolder restore(std::filesystem::current_path().string());
  CTempFolder data;
  // The program keeps its save under APPDATA, so a new empty folder gives a fresh start and keeps
  // the user's own save apart.
  CScopedEnvironment appData("APPDATA", data.GetPath().c_str());

  // Static so the captureless lambda below can reach it.
  static std::unique_ptr<CPlayThrough> run;
  run = std::make_unique<CPlayThrough>();
  // RunEngine must return zero; all of the run happens inside run->Run.
  ASSERT_EQ(TestSupport::RunEngine([](int) { run->Run(); }), 0);
  const CPlayThrough& played = *run;
  const std::string log = played.Log();
  ASSERT_TRUE(played.Finished()) << "stopped at: " << played.StageName() << "\n" << log;

  const SSeen& seen = played.Seen();
  EXPECT_LT(played.SplashLength(), 1.0f) << "Return cut the splash short";
  EXPECT_TRUE(seen.loadingShown) << "the loading screen stood between the menu and the kitchen";
  EXPECT_TRUE(seen.openingSign);
  for (int32_t step : kFirstDaySteps)
    EXPECT_TRUE(seen.tutorialSteps.count(step)) << "tutorial step " << step << "\n" << log;
  EXPECT_TRUE(seen.won) << log;
  EXPECT_EQ(seen.record.m_nServed, 3) << log;
  EXPECT_EQ(seen.record.m_nLost, 0) << log;
  EXPECT_LT(seen.closedAt, 80.0f) << "the day ends before its clock";
  EXPECT_EQ(seen.reachedInSelection, 1) << "day 2 is open";

  ASSERT_TRUE(played.WasSaveRead()) << "the save file's check value holds";
  const Pannato::SSaveData& save = played.SaveFile();
  EXPECT_EQ(save.m_nCurrentProfile, 0);
  const Pannato::SProfile& profile = save.m_aProfiles[0];
  EXPECT_STREQ(profile.m_szName, "ADA");
  EXPECT_EQ(profile.m_bInUse, 1);
  EXPECT_EQ(profile.m_nAvatar, 0);
  EXPECT_EQ(profile.m_nReachedLevel, 1);
  // Progress is the day's money over the goal: 45 against a goal of 40 gives 1.125.
  EXPECT_FLOAT_EQ(profile.m_afLevelProgress[0], seen.dayMoney / seen.goal);
  EXPECT_GE(profile.m_afLevelProgress[0], 1.0f);
  EXPECT_GE(seen.bankedBeforeShop, seen.dayMoney) << "the day's money and any reward";
  // The shop spends from the bank total taken on the statistics screen, so what is left is that
  // total less the price paid.
  EXPECT_FLOAT_EQ(profile.m_afEnvironmentMoney[0], seen.bankedBeforeShop - seen.boughtCost);
  ASSERT_GE(seen.boughtWord, 0);
  // One purchase sets the bought place's level word to 1.
  EXPECT_EQ(profile.m_aUpgrades[0][seen.boughtWord], 1) << "the bought level";
  // Any step outside the first day's lessons must stay unseen, so a lesson taught early also
  // fails.
  for (int32_t step = 0; step < Pannato::kTutorialStepCount; ++step) {
    const bool taught = std::ranges::count(kFirstDaySteps, step) > 0;
    if (step == CTutorial::STEP_MONEY) continue;  // money left after the last customer may teach it
    EXPECT_EQ(profile.m_abTutorialSeen[step], taught ? 1 : 0) << "tutorial step " << step;
  }
  run.reset();
}
