// The built program on a virtual display with a window manager, a scratch save folder and
// the C locale, driven as a player would with xdotool at the pixels where the demo layouts
// draw their items. Each step waits for its screen's own colour to show.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_SaveData.h"
#include "Support/ChildProcess.h"
#include "Support/FirstShowWatch.h"
#include "Support/Game/PointerPixels.h"
#include "Support/Game/LayoutPlaces.h"
#include "Support/Game/SaveFileKit.h"
#include "Support/ProgramWindow.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"
#include "Support/VirtualDisplay.h"
#include "Tools/ContentBuilder/Writers/DemoHud.h"
#include "Tools/ContentBuilder/Writers/DemoLanguages.h"
#include "Tools/ContentBuilder/Writers/DemoMenu.h"
#include "Tools/ContentBuilder/Writers/DemoMenuScreens.h"
#include "Tools/ContentBuilder/Writers/DemoTextures.h"

using namespace Pannato;

namespace {

// A screen larger than the window, so that full screen shows in the window's size.
const SWindowSize kScreen = {1280, 1024}, kWindowed = {1024, 768};
const std::chrono::seconds kShowLimit(90), kExitLimit(60);
// A program whose window is taken away ends about as soon as a close would end it.
const std::chrono::seconds kGoneLimit(5);
// JPT pictures of one colour come back within a few levels; a thin ring's within more.
const int kTolerance = 4, kRingTolerance = 12;
// Where every screen of the menu shows its ground alone, at 4:3 and on the narrower 5:4.
const SLayoutPoint kGround = {-1.2f, 0.94f};
const int kLevelsGround = 0, kOptionsGround = 2;
// Left of a caption or a name, on the fill of a title, a profile slot or "ok".
const float kBesideTitle = -0.45f, kBesideSlotName = -0.36f, kBesideOk = -0.2f;
// On the middle of the ring round a chosen cook's face, 0.18 units from its centre.
const float kOnTheRing = 0.18f;
// The intro's panel frames, right of the panels' window.
const SLayoutPoint kComicFrame = {1.2f, 0.05f};
// On the head-up display's score panel, left of and above its figure.
const SLayoutPoint kBesideScore = {-0.17f, 0.04f};

// The save as a run of the program leaves it, read through the game's storage.
struct SSavedGame {
  explicit SSavedGame(const std::string& folder) {
    CScopedEnvironment appData("APPDATA", folder.c_str());
    void* buffer = nullptr;
    CRecordingMemCard card(&buffer);
    loaded = card.Load();
    if (loaded) memcpy(&save, buffer, sizeof(save));
  }
  bool loaded = false;
  SSaveData save{};
};

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

SLayoutPoint Beside(SLayoutPoint centre, float offset) { return {centre.x + offset, centre.y}; }

// The language a player's system speaks, with the keyboard layout that goes with it and the
// main menu's title in that language.
struct SPlayerLocale {
  std::vector<std::string> environment;
  const char* layout;  // for setxkbmap
  const char* title;
  int language;  // of kDemoLanguages
};
const SPlayerLocale kCLocale = {{"LANG=C", "LC_ALL=C"}, "us", "root/background/ENtitle", 0};
const SPlayerLocale kRussianLocale = {{"LANG=ru_RU.UTF-8"}, "ru", "root/background/RUtitle", 6};
// "шеф", typed on the Russian keyboard.
const std::vector<std::string> kChefKeys = {"Cyrillic_sha", "Cyrillic_ie", "Cyrillic_ef"};
const char* const kChef = "\xD1\x88\xD0\xB5\xD1\x84";
// Another window holds the focus for a moment; the key's repeat comes soon after the focus is
// back, and the system tells of the return a moment later.
const std::chrono::milliseconds kAway(600), kHeldAfterTheReturn(500);

// One display, window manager and save folder for the runs of the program in a test.
class CProgramWalk {
 public:
  // A display of that size, with a window manager or without one, for a player with that
  // locale and keyboard layout.
  explicit CProgramWalk(SWindowSize screen = kScreen, bool withManager = true, const SPlayerLocale& locale = kCLocale,
                        EWindowManager manager = EWindowManager::kEvilwm)
      : m_Display(screen.width, screen.height), m_Places(PANNATO_BINARY_DIR "/Content"), m_Locale(locale) {
    if (withManager) m_Manager.emplace(m_Display.GetName(), manager);
    CChildProcess layout(StartProgram({"setxkbmap", "-display", m_Display.GetName(), m_Locale.layout}, {}));
    m_bLayoutSet = !m_Display.GetName().empty() && layout.WaitForExit(kExitLimit) == 0;
  }

  bool IsReady() const {
    return !m_Display.GetName().empty() && (!m_Manager || m_Manager->IsRunning()) && m_bLayoutSet;
  }
  const std::string& GetDataFolder() const { return m_Data.GetPath(); }
  std::string GetSavePath() const { return m_Data.GetPath() + "/Pannato/Saves/savegame.sav"; }

  // Starts the program, waits for its window and skips the splash.
  void Start() {
    m_pFirstShow = std::make_unique<CFirstShowWatch>(m_Display.GetName());
    m_pWindow = std::make_unique<CProgramWindow>(m_Display.GetName());
    // The program makes an OpenGL context; the driver's allocations stay until exit.
    std::vector<std::string> environment = {"DISPLAY=" + m_Display.GetName(), "SDL_VIDEODRIVER=x11",
                                            "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0",
                                            "APPDATA=" + GetDataFolder()};
    environment.insert(environment.end(), m_Locale.environment.begin(), m_Locale.environment.end());
    m_pProgram = std::make_unique<CChildProcess>(StartProgram({PANNATO_BINARY_DIR "/Pannato"}, environment));
    ASSERT_TRUE(m_pProgram->IsStarted());
    m_pWindow->Follow(*m_pProgram);
    ASSERT_TRUE(m_pWindow->Find("Pannato", kShowLimit)) << "no window titled Pannato";
    m_pWindow->Press("Return");
  }
  int WaitForExit(std::chrono::seconds limit = kExitLimit) { return m_pProgram->WaitForExit(limit); }
  void ExitFromTheMainMenu() {
    Click("MainMenu", "ButtonExit");
    ASSERT_EQ(WaitForExit(), 0);
  }
  CProgramWindow& Window() { return *m_pWindow; }
  // The window's size when it first showed in the last start.
  SWindowSize SizeAtFirstShow() const { return m_pFirstShow->SizeAtFirstShow("Pannato", kShowLimit); }

  void Click(const char* document, const char* item) const {
    m_pWindow->Click(CLayoutPlaces::Project(m_Places.ItemPoint(document, item), m_pWindow->GetSize()));
  }
  testing::AssertionResult Shows(SLayoutPoint point, const uint8_t (&rgb)[3], int tolerance = kTolerance) const {
    return m_pWindow->WaitForColour([point](SWindowSize size) { return CLayoutPlaces::Project(point, size); }, rgb,
                                    tolerance, kShowLimit);
  }
  testing::AssertionResult ShowsGround(const uint8_t (&rgb)[3]) const { return Shows(kGround, rgb); }
  // Its title in the player's language.
  testing::AssertionResult ShowsMainMenu() const {
    return Shows(Beside(m_Places.ObjectPoint("MainMenu", m_Locale.title), kBesideTitle),
                 kDemoLanguages[m_Locale.language].m_aGround);
  }
  testing::AssertionResult ShowsProfiles(const char* slot) const {
    return Shows(Beside(m_Places.ItemPoint("ProfileMenu", slot), kBesideSlotName), SButtonColours::kIdle);
  }
  // The kitchen's frame, by its head-up display's score panel.
  testing::AssertionResult ShowsKitchen() const {
    const SLayoutPoint score = m_Places.ObjectPoint("HUD", "root/score/scoreTex");
    return Shows({score.x + kBesideScore.x, score.y + kBesideScore.y}, SHudColours::kScorePanel);
  }

  // From the main menu into the first kitchen's day.
  void PlayTheFirstDay() {
    Click("MainMenu", "ButtonPlay");
    ASSERT_TRUE(ShowsGround(SMenuScreenColours::kGrounds[kLevelsGround])) << "the level selection";
    Click("LevelSelection", "Level_1");
    ASSERT_TRUE(ShowsKitchen());
  }

  // On the profile screen: a free slot, a cook and a name typed key by key (xdotool's names),
  // "ok" once it takes the name, then the intro, a Space per panel, to the main menu.
  void MakeCook(const char* slot, int cook, const std::vector<std::string>& name) {
    MakeCook(slot, cook, [&] {
      for (const std::string& key : name) m_pWindow->Press(key);
    });
  }
  // The same with the name typed as typeName does.
  void MakeCook(const char* slot, int cook, const std::function<void()>& typeName) {
    ASSERT_TRUE(ShowsProfiles(slot)) << "the profile screen";
    Click("ProfileMenu", slot);
    ASSERT_TRUE(Shows(m_Places.ObjectPoint("ProfileMenu", "root/CreateProfile/panel"), SMenuColours::kPanel))
        << "the new cook's window";
    Click("ProfileMenu", ("avatar" + std::to_string(cook)).c_str());
    const std::string lit = "root/CreateProfile/characters/selected/" + std::to_string(cook);
    ASSERT_TRUE(Shows(Beside(m_Places.ObjectPoint("ProfileMenu", lit.c_str()), kOnTheRing), SMenuColours::kSelectedRing,
                      kRingTolerance))
        << "the cook's ring";
    typeName();
    ASSERT_TRUE(Shows(Beside(m_Places.ItemPoint("ProfileMenu", "ok"), kBesideOk), SButtonColours::kIdle))
        << "\"ok\" takes the name";
    Click("ProfileMenu", "ok");
    for (const auto& frame : SMenuScreenColours::kFrames) {
      ASSERT_TRUE(Shows(kComicFrame, frame)) << "the intro's next panel";
      m_pWindow->Press("space");
    }
    ASSERT_TRUE(ShowsMainMenu());
  }

 private:
  CVirtualDisplay m_Display;
  std::optional<CWindowManager> m_Manager;
  CTempFolder m_Data;
  CLayoutPlaces m_Places;
  SPlayerLocale m_Locale;
  bool m_bLayoutSet = false;
  std::unique_ptr<CFirstShowWatch> m_pFirstShow;
  std::unique_ptr<CProgramWindow> m_pWindow;
  std::unique_ptr<CChildProcess> m_pProgram;
};

bool HasTools() {
  return IsInstalled("Xvfb") && IsInstalled("xdotool") && IsInstalled("evilwm") && IsInstalled("setxkbmap");
}
const char* const kToolsMissing = "needs Xvfb, xdotool, evilwm and setxkbmap (scripts/deps.sh)";

// Each key held down while another window takes the focus for a moment and gives it back,
// and let go of a moment after.
void HoldEachThroughAFocusLoss(const CProgramWindow& window, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    window.KeyDown(key);
    window.LendTheFocus(kAway);
    std::this_thread::sleep_for(kHeldAfterTheReturn);
    window.KeyUp(key);
  }
}

// Where the arrow's body shows for the mouse at the pixel, in a window of that size.
SWindowPixel IntoTheArrow(SWindowPixel mouse, SWindowSize window) {
  return {mouse.x + int(kIntoTheArrowX / 512.0f * float(window.width)),
          mouse.y + int(kIntoTheArrowY / 512.0f * float(window.height))};
}

// A save with a played profile, written by the game's storage, full screen or windowed.
void WritePlayedSave(const std::string& folder, bool fullScreen = true) {
  CScopedEnvironment appData("APPDATA", folder.c_str());
  void* buffer = nullptr;
  CRecordingMemCard card(&buffer);
  CDataIniter initer;
  initer.SetRecord(buffer);
  initer.InitDefaults();
  PlayProfile(*static_cast<SSaveData*>(buffer));
  static_cast<SSaveData*>(buffer)->m_bFullscreen = fullScreen;
  ASSERT_TRUE(card.Save());
}

// The current profile: in use, with that name and cook.
void ExpectCurrentCook(const SSaveData& save, int slot, const char* name, int cook) {
  EXPECT_EQ(save.m_nCurrentProfile, slot);
  EXPECT_STREQ(save.m_aProfiles[slot].m_szName, name);
  EXPECT_EQ(save.m_aProfiles[slot].m_bInUse, 1);
  EXPECT_EQ(save.m_aProfiles[slot].m_nAvatar, cook);
}

}  // namespace

TEST(ProgramWalk, AFreshSaveGoesFullScreenMakesACookAndTheNextStartOpensTheMainMenu) {
  if (!HasTools()) GTEST_SKIP() << kToolsMissing;
  CProgramWalk walk;
  ASSERT_TRUE(walk.IsReady());
  ASSERT_NO_FATAL_FAILURE(walk.Start());
  EXPECT_TRUE(walk.Window().WaitForSize(kScreen, kShowLimit)) << "a fresh save plays full screen";
  ASSERT_NO_FATAL_FAILURE(walk.MakeCook("profile1", 1, {"a", "d", "a"}));
  ASSERT_NO_FATAL_FAILURE(walk.ExitFromTheMainMenu());
  const SSavedGame made(walk.GetDataFolder());
  ASSERT_TRUE(made.loaded);
  EXPECT_EQ(made.save.m_bFullscreen, 1);
  ExpectCurrentCook(made.save, 0, "ADA", 0);

  ASSERT_NO_FATAL_FAILURE(walk.Start());
  ASSERT_TRUE(walk.ShowsMainMenu()) << "a current profile opens the main menu at once";
  walk.ExitFromTheMainMenu();
}

TEST(ProgramWalk, PlaysIntoTheFirstKitchenAndLeavesWithAltF4KeepingTheNewCook) {
  if (!HasTools()) GTEST_SKIP() << kToolsMissing;
  CProgramWalk walk;
  ASSERT_TRUE(walk.IsReady());
  ASSERT_NO_FATAL_FAILURE(walk.Start());
  ASSERT_NO_FATAL_FAILURE(walk.MakeCook("profile1", 2, {"b", "o"}));
  walk.Click("MainMenu", "ButtonPlay");
  ASSERT_TRUE(walk.ShowsGround(SMenuScreenColours::kGrounds[kLevelsGround])) << "the level selection";
  walk.Click("LevelSelection", "Level_1");
  ASSERT_TRUE(walk.ShowsKitchen());
  walk.Window().Press("alt+F4");
  ASSERT_EQ(walk.WaitForExit(), 0);
  const SSavedGame saved(walk.GetDataFolder());
  ASSERT_TRUE(saved.loaded);
  ExpectCurrentCook(saved.save, 0, "BO", 1);
}

TEST(ProgramWalk, MakesASecondCookAndSwitchesFullScreenOffOnAndOff) {
  if (!HasTools()) GTEST_SKIP() << kToolsMissing;
  CProgramWalk walk;
  ASSERT_TRUE(walk.IsReady());
  ASSERT_NO_FATAL_FAILURE(WritePlayedSave(walk.GetDataFolder()));
  ASSERT_NO_FATAL_FAILURE(walk.Start());
  ASSERT_TRUE(walk.ShowsMainMenu());
  walk.Click("MainMenu", "ButtonProfile");
  ASSERT_NO_FATAL_FAILURE(walk.MakeCook("profile3", 3, {"c", "y"}));
  walk.Click("MainMenu", "ButtonPlay");
  ASSERT_TRUE(walk.ShowsGround(SMenuScreenColours::kGrounds[kLevelsGround])) << "the level selection";
  walk.Click("LevelSelection", "Exit");
  ASSERT_TRUE(walk.ShowsMainMenu());
  walk.Click("MainMenu", "ButtonOptions");
  ASSERT_TRUE(walk.ShowsGround(SMenuScreenColours::kGrounds[kOptionsGround])) << "the options";
  ASSERT_TRUE(walk.Window().WaitForSize(kScreen, kShowLimit)) << "still full screen";
  walk.Click("Options", "fullscreen");
  ASSERT_TRUE(walk.Window().WaitForSize(kWindowed, kShowLimit)) << "full screen off";
  // The device is made again meanwhile, the loading screen drawing.
  ASSERT_TRUE(walk.ShowsGround(SMenuScreenColours::kGrounds[kOptionsGround])) << "the options again";
  walk.Click("Options", "fullscreen");
  ASSERT_TRUE(walk.Window().WaitForSize(kScreen, kShowLimit)) << "full screen on again";
  ASSERT_TRUE(walk.ShowsGround(SMenuScreenColours::kGrounds[kOptionsGround])) << "the options full screen";
  walk.Click("Options", "fullscreen");
  ASSERT_TRUE(walk.Window().WaitForSize(kWindowed, kShowLimit)) << "full screen off again";
  ASSERT_TRUE(walk.ShowsGround(SMenuScreenColours::kGrounds[kOptionsGround])) << "the options windowed";
  walk.Click("Options", "ButtonOk");
  ASSERT_TRUE(walk.ShowsMainMenu());
  ASSERT_NO_FATAL_FAILURE(walk.ExitFromTheMainMenu());

  ASSERT_NO_FATAL_FAILURE(walk.Start());
  ASSERT_TRUE(walk.ShowsMainMenu());
  EXPECT_EQ(walk.Window().GetSize(), kWindowed);
  ASSERT_NO_FATAL_FAILURE(walk.ExitFromTheMainMenu());
  const SSavedGame last(walk.GetDataFolder());
  ASSERT_TRUE(last.loaded);
  EXPECT_EQ(last.save.m_bFullscreen, 0);
  ExpectCurrentCook(last.save, 2, "CY", 2);
  EXPECT_STREQ(last.save.m_aProfiles[1].m_szName, "Ada") << "the first cook stays";
}

TEST(ProgramWalk, LookingAtTheDaysOfAPlayedSaveLeavesItByteForByte) {
  if (!HasTools()) GTEST_SKIP() << kToolsMissing;
  CProgramWalk walk;
  ASSERT_TRUE(walk.IsReady());
  ASSERT_NO_FATAL_FAILURE(WritePlayedSave(walk.GetDataFolder()));
  const std::string before = FileBytes(walk.GetSavePath());
  ASSERT_FALSE(before.empty());

  ASSERT_NO_FATAL_FAILURE(walk.Start());
  ASSERT_TRUE(walk.ShowsMainMenu());
  walk.Click("MainMenu", "ButtonPlay");
  ASSERT_TRUE(walk.ShowsGround(SMenuScreenColours::kGrounds[kLevelsGround])) << "the level selection";
  walk.Click("LevelSelection", "Exit");
  ASSERT_TRUE(walk.ShowsMainMenu());
  ASSERT_NO_FATAL_FAILURE(walk.ExitFromTheMainMenu());
  EXPECT_EQ(FileBytes(walk.GetSavePath()), before);
}

// On a desktop whose window manager shows a new window in the state it asks for, the first
// start's window shows full screen from the first, never first in a window of its own size,
// and a start with a windowed save shows its window at once.
TEST(ProgramWalk, EachStartShowsItsWindowInItsScreenModeFromTheFirst) {
  if (!HasTools() || !IsInstalled("openbox")) GTEST_SKIP() << kToolsMissing << " and openbox";
  CProgramWalk walk(kScreen, true, kCLocale, EWindowManager::kOpenbox);
  ASSERT_TRUE(walk.IsReady());
  ASSERT_NO_FATAL_FAILURE(walk.Start());
  EXPECT_EQ(walk.SizeAtFirstShow(), kScreen) << "a fresh save's window shows full screen";
  ASSERT_TRUE(walk.ShowsProfiles("profile1"));
  walk.Window().Press("alt+F4");
  ASSERT_EQ(walk.WaitForExit(), 0);

  ASSERT_NO_FATAL_FAILURE(WritePlayedSave(walk.GetDataFolder(), false));
  ASSERT_NO_FATAL_FAILURE(walk.Start());
  EXPECT_EQ(walk.SizeAtFirstShow(), kWindowed) << "a windowed save's window shows in its own size";
  ASSERT_TRUE(walk.ShowsMainMenu());
  ASSERT_NO_FATAL_FAILURE(walk.ExitFromTheMainMenu());
}

// Without a window manager the full-screen request of a fresh save is not honoured: the
// window keeps its size, and the program draws for the window it has, the main menu in its
// whole 4:3 window, and takes clicks where it draws.
TEST(ProgramWalk, WithoutAWindowManagerItDrawsForItsRealWindowAndAClickOnPlayLands) {
  if (!HasTools()) GTEST_SKIP() << kToolsMissing;
  CProgramWalk walk({1920, 1080}, false);
  ASSERT_TRUE(walk.IsReady());
  ASSERT_NO_FATAL_FAILURE(WritePlayedSave(walk.GetDataFolder()));
  ASSERT_NO_FATAL_FAILURE(walk.Start());
  ASSERT_TRUE(walk.ShowsMainMenu());
  const SWindowSize size = walk.Window().GetSize();
  // Drawn for a larger screen, the window would show a bar there.
  ASSERT_TRUE(walk.ShowsGround(SMenuColours::kBack))
      << "the ground at the window's top left, " << size.width << " x " << size.height;
  walk.Click("MainMenu", "ButtonPlay");
  ASSERT_TRUE(walk.ShowsGround(SMenuScreenColours::kGrounds[kLevelsGround])) << "the level selection";
  walk.Click("LevelSelection", "Exit");
  ASSERT_TRUE(walk.ShowsMainMenu());
  ASSERT_NO_FATAL_FAILURE(walk.ExitFromTheMainMenu());
}

TEST(ProgramWalk, TheArrowShowsWhereTheMouseWentOnAFreshStart) {
  if (!HasTools()) GTEST_SKIP() << kToolsMissing;
  CProgramWalk walk;
  ASSERT_TRUE(walk.IsReady());
  ASSERT_NO_FATAL_FAILURE(walk.Start());
  ASSERT_TRUE(walk.Window().WaitForSize(kScreen, kShowLimit));
  ASSERT_TRUE(walk.ShowsProfiles("profile1"));
  for (const SWindowPixel mouse : {SWindowPixel{200, 160}, SWindowPixel{1000, 820}}) {
    const SWindowPixel arrow = IntoTheArrow(mouse, kScreen);
    EXPECT_FALSE(ColoursWithin(walk.Window().PixelAt(arrow), SCursorArrows::kIdle, kArrowTolerance))
        << "no arrow at " << arrow.x << ", " << arrow.y << " before the mouse goes there";
    walk.Window().MovePointer(mouse);
    EXPECT_TRUE(walk.Window().WaitForColour([mouse](SWindowSize size) { return IntoTheArrow(mouse, size); },
                                            SCursorArrows::kIdle, kArrowTolerance, kShowLimit))
        << "the arrow at " << mouse.x << ", " << mouse.y;
  }
  walk.Window().Press("alt+F4");
  ASSERT_EQ(walk.WaitForExit(), 0);
}

// A fresh save on a player's system in that language and keyboard layout: the first cook,
// named key by key, reaches the main menu in that language and the save holds the name.
void NameTheFirstCook(const SPlayerLocale& locale, const std::vector<std::string>& keys, const char* saved) {
  CProgramWalk walk(kScreen, true, locale);
  ASSERT_TRUE(walk.IsReady());
  ASSERT_NO_FATAL_FAILURE(walk.Start());
  ASSERT_NO_FATAL_FAILURE(walk.MakeCook("profile1", 1, keys));
  ASSERT_NO_FATAL_FAILURE(walk.ExitFromTheMainMenu());
  const SSavedGame made(walk.GetDataFolder());
  ASSERT_TRUE(made.loaded);
  ExpectCurrentCook(made.save, 0, saved, 0);
}

// On a Russian keyboard each key and the letter it types reach the name together.
TEST(ProgramWalk, ARussianPlayerNamesTheCookInCyrillic) {
  if (!HasTools()) GTEST_SKIP() << kToolsMissing;
  NameTheFirstCook(kRussianLocale, {"Cyrillic_EL", "Cyrillic_ie", "Cyrillic_en", "Cyrillic_a"},
                   "\xD0\x9B\xD0\xB5\xD0\xBD\xD0\xB0");  // "Лена"
}

// On a German keyboard the name takes the letters A to Z where the layout puts them (Z where
// an English keyboard has Y); an umlaut is no letter the name takes outside Russian.
TEST(ProgramWalk, AGermanPlayerNamesTheCookOnAGermanKeyboard) {
  if (!HasTools()) GTEST_SKIP() << kToolsMissing;
  NameTheFirstCook({{"LANG=de_DE.UTF-8"}, "de", "root/background/DEtitle", 1}, {"z", "odiaeresis", "e"}, "ZE");
}

// A letter held while another window takes the focus for a moment, and let go of once the
// focus is back, is typed once: in full screen, where the window gives the desktop back its
// size as the focus goes, and in a window. On the Russian keyboard the letter is the key's
// text, which its repeat after the return brings again.
TEST(ProgramWalk, ALetterHeldWhileAnotherWindowTakesTheFocusIsTypedOnce) {
  if (!HasTools() || !IsInstalled("openbox")) GTEST_SKIP() << kToolsMissing << " and openbox";
  CProgramWalk walk(kScreen, true, kRussianLocale, EWindowManager::kOpenbox);
  ASSERT_TRUE(walk.IsReady());
  const auto typeChef = [&walk] { HoldEachThroughAFocusLoss(walk.Window(), kChefKeys); };
  ASSERT_NO_FATAL_FAILURE(walk.Start());
  ASSERT_TRUE(walk.Window().WaitForSize(kScreen, kShowLimit)) << "a fresh save plays full screen";
  ASSERT_NO_FATAL_FAILURE(walk.MakeCook("profile1", 1, typeChef));
  ASSERT_NO_FATAL_FAILURE(walk.ExitFromTheMainMenu());
  const SSavedGame fullScreen(walk.GetDataFolder());
  ASSERT_TRUE(fullScreen.loaded);
  ExpectCurrentCook(fullScreen.save, 0, kChef, 0);

  ASSERT_NO_FATAL_FAILURE(WritePlayedSave(walk.GetDataFolder(), false));
  ASSERT_NO_FATAL_FAILURE(walk.Start());
  ASSERT_TRUE(walk.ShowsMainMenu());
  ASSERT_EQ(walk.Window().GetSize(), kWindowed);
  walk.Click("MainMenu", "ButtonProfile");
  ASSERT_NO_FATAL_FAILURE(walk.MakeCook("profile3", 3, typeChef));
  ASSERT_NO_FATAL_FAILURE(walk.ExitFromTheMainMenu());
  const SSavedGame windowed(walk.GetDataFolder());
  ASSERT_TRUE(windowed.loaded);
  ExpectCurrentCook(windowed.save, 2, kChef, 2);
}

// Another program takes the window away during a day, in full screen and in a window: the game
// ends as a close from the window manager ends it, the save as the day found it. When the
// display cuts the game off, it ends at once with a message, the save untouched as well.
TEST(ProgramWalk, AWindowTakenAwayFromOutsideEndsTheGameAndKeepsTheSave) {
  if (!HasTools() || !IsInstalled("openbox")) GTEST_SKIP() << kToolsMissing << " and openbox";
  CProgramWalk walk(kScreen, true, kCLocale, EWindowManager::kOpenbox);
  ASSERT_TRUE(walk.IsReady());
  struct SCase {
    bool fullScreen;
    SWindowSize size;
    void (CProgramWindow::*takeAway)() const;
    int status;
  };
  const SCase cases[] = {{true, kScreen, &CProgramWindow::DestroyFromOutside, 0},
                         {false, kWindowed, &CProgramWindow::DestroyFromOutside, 0},
                         {false, kWindowed, &CProgramWindow::CutItsClientOff, 1}};
  for (const SCase& taken : cases) {
    SCOPED_TRACE(testing::Message() << (taken.fullScreen ? "full screen" : "in a window") << ", exit status "
                                    << taken.status);
    ASSERT_NO_FATAL_FAILURE(WritePlayedSave(walk.GetDataFolder(), taken.fullScreen));
    ASSERT_NO_FATAL_FAILURE(walk.Start());
    ASSERT_TRUE(walk.ShowsMainMenu());
    ASSERT_NO_FATAL_FAILURE(walk.PlayTheFirstDay());
    ASSERT_TRUE(walk.Window().WaitForSize(taken.size, kShowLimit));
    const std::string before = FileBytes(walk.GetSavePath());
    ASSERT_FALSE(before.empty());
    (walk.Window().*taken.takeAway)();
    EXPECT_EQ(walk.WaitForExit(kGoneLimit), taken.status);
    EXPECT_EQ(FileBytes(walk.GetSavePath()), before);
  }
}
