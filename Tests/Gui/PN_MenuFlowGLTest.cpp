// The menu state's entries and its leaving in the real program over the demo content, with
// its screens as fakes where the test drives them: what a save opens, how the screens lead
// back to the main menu, a language change reloading every screen, the ending's flag, and
// what Leave takes away in which order.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Framework/App/ksApplicationEvent.h"
#include "Framework/App/ksCursor.h"
#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksEventManager.h"
#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/App/ksSaveModule.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ksLanguages.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Save/CMemCardDX.h"
#include "Fulcra/Sound/ISoundOGG.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_GameMain.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Gui/PN_Button.h"
#include "Src/Gui/PN_ButtonNode.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_KeySequences.h"
#include "Src/Gui/PN_Languages.h"
#include "Src/Gui/PN_MainMenu.h"
#include "Src/Gui/PN_Menu.h"
#include "Src/Gui/PN_ProfileMenu.h"
#include "Support/EngineFixture.h"
#include "Support/LanguageRows.h"
#include "Support/ScriptedInput.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tests/Gui/MenuProgram.h"
#include "Tests/Gui/RecordingMenuScreens.h"
#include "Tools/ContentBuilder/Writers/DemoLanguages.h"

using Pannato::CMenu;

namespace {

constexpr float kStep = 1.0f / 60.0f;
int g_nSequencesFired = 0;
const int32_t kMenuActions[] = {0, 3, 7, 9, 10, 11, 12, 16, 17, 20};

// Reports every message to the player as a failure.
class CQuietMemCard : public CMemCardDX {
 public:
  explicit CQuietMemCard(void** record) : CMemCardDX("Pannato", sizeof(Pannato::SSaveData), record) {}
  int ShowMessage(const char*, const char* text, const char*, const char*, int) override {
    ADD_FAILURE() << text;
    return 1;
  }
};

// A save file written before the program starts: the defaults, changed by the test.
void WriteSaveFile(const std::function<void(Pannato::SSaveData&)>& change) {
  void* record = nullptr;
  CQuietMemCard card(&record);
  card.SetOverwrite(true);
  Pannato::CDataIniter initer;
  initer.SetRecord(record);
  initer.InitDefaults();
  change(*static_cast<Pannato::SSaveData*>(record));
  EXPECT_TRUE(card.Save());
}

// Profile 1 made and current, with its own volumes and five days won.
void SaveWithProfileOnePlayed(Pannato::SSaveData& save) {
  Pannato::SProfile& profile = save.m_aProfiles[1];
  std::strcpy(profile.m_szName, "Ada");
  profile.m_bInUse = 1;
  profile.m_nAvatar = 2;
  profile.m_nReachedLevel = 5;
  profile.m_fSoundVolume = 0.3f;
  profile.m_fMusicVolume = 0.6f;
  save.m_nCurrentProfile = 1;
}

// The program's start-up into the menu and its frames while the steps last; then the test's
// checks with the menu still entered. The menu is left when the program goes.
void RunMenu(Pannato::IScreenFactory& screens, const std::vector<SInputStep>& steps,
             const std::function<void(CMenu&, Kestrom::CApplication&)>& check) {
  static std::function<void()> s_Run;
  s_Run = [&] {
    CMenuProgram program(kLooseRoots, screens);
    EXPECT_TRUE(RunProgramFrames(program.m_Application, steps)) << "the run went on to the script's end";
    check(*program.m_States.m_pMenu, program.m_Application);
  };
  EXPECT_EQ(TestSupport::RunEngine([](int) { s_Run(); }), 0);
  s_Run = nullptr;
}

std::vector<SInputStep> StartFrames() {
  std::vector<SInputStep> steps;
  WaitForTheMenu(steps);
  return steps;
}

// Which of the menu's own parts still stand, in the order Leave deletes them.
std::string StandingParts(const CMenu& menu) {
  const std::pair<const char*, bool> parts[] = {
      {"statistics", menu.GetStats()},         {"player", menu.GetPlayer()},
      {"profile menu", menu.GetProfileMenu()}, {"main menu", menu.GetMainMenu()},
      {"sound player", menu.GetSoundPlayer()}, {"key sequences", menu.GetKeySequences()},
      {"context", Pannato::CContext::Get()}};
  std::string standing;
  for (const auto& [name, stands] : parts) {
    if (stands) standing += standing.empty() ? name : std::string(", ") + name;
  }
  return standing;
}

// Every cursor without its node, every action the menu bound without its key and state.
bool InputCleared() {
  const Kestrom::CInput& input = *Kestrom::g_pInputModule->GetInput();
  for (int32_t player = 0; player < Kestrom::CInput::kMaxPlayers; ++player) {
    if (input.GetCursor(player)->GetNode()) return false;
  }
  for (int32_t action : kMenuActions) {
    const Kestrom::SInputAction& bound = *input.GetAction(0, action);
    if (bound.m_pfnPredicate || bound.m_bCurrent || bound.m_bPrevious || bound.m_fHoldTime != 0.0f) return false;
  }
  return true;
}

// From the main menu, each of these screens opens and gives the main menu back when its
// fake closes.
void CheckScreensComeBack(CMenu& menu, CRecordingMenuScreens& screens) {
  const struct {
    int32_t screen;
    const char* group;
    std::function<void()> close;
  } rows[] = {
      {CMenu::SCREEN_OPTIONS, "Options", [&] { screens.m_pOptions->m_bOk = true; }},
      {CMenu::SCREEN_ACHIEVEMENTS, "Achievements", [&] { screens.m_pAchievements->m_bOk = true; }},
      {CMenu::SCREEN_HELP, "Help", [&] { screens.m_pHelp->m_bOk = true; }},
      {CMenu::SCREEN_CREDITS, "Credits", [&] { screens.m_pCredits->m_bVisible = false; }},
      {CMenu::SCREEN_LEVELS, "LevelSelection", [&] { screens.m_pSelection->m_bVisible = false; }},
  };
  const Kestrom::CSceneManager& scene = *Kestrom::GetSceneManager();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.group);
    menu.ShowScreen(row.screen);
    menu.PostUpdate(kStep);
    EXPECT_EQ(menu.GetCurrentScreen(), row.screen) << "stays while its screen is open";
    EXPECT_TRUE(scene.FindGroup(row.group)->m_bEnabled);
    row.close();
    menu.PostUpdate(kStep);
    EXPECT_EQ(menu.GetCurrentScreen(), CMenu::SCREEN_MAIN);
    EXPECT_FALSE(scene.FindGroup(row.group)->m_bEnabled);
  }
}

// A day chosen on the level selection starts only when the profile has reached it.
void CheckChosenDays(CMenu& menu, CRecordingMenuScreens& screens) {
  const int32_t reached = menu.GetSaveData()->m_aProfiles[menu.GetProfileIndex()].m_nReachedLevel;
  const struct {
    int32_t level;
    bool starts;
  } rows[] = {{reached + 1, false}, {reached, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    menu.ShowScreen(CMenu::SCREEN_LEVELS);
    screens.m_pSelection->m_nChosen = row.level;
    menu.PostUpdate(kStep);
    EXPECT_EQ(menu.GetStartConfig().m_nProfile, row.starts ? menu.GetProfileIndex() : -1);
    EXPECT_EQ(menu.GetStartConfig().m_nLevel, row.starts ? row.level : 0);
  }
}

}  // namespace

// A save naming a profile that cannot be opens the profile screen, where Escape changes
// nothing; from the main menu each screen opens and closes back to it, and a day beyond the
// profile's reach starts nothing. Leave clears the input first, then deletes the statistics, the player and the
// profile menu, the seven screens of the factory in their order, and the main menu, the
// sound player, the key sequences and the context after them.
TEST(MenuFlow, LeaveClearsTheInputThenDeletesTheScreensInOrder) {
  SGameFolders folders;
  WriteSaveFile([](Pannato::SSaveData& record) {
    SaveWithProfileOnePlayed(record);
    record.m_nCurrentProfile = 7;
  });
  CRecordingMenuScreens screens;
  const CMenu* leaving = nullptr;
  std::vector<std::string> deleted;
  screens.m_OnDeleted = [&](const char* name) {
    deleted.push_back(std::string(name) + ": " + StandingParts(*leaving) +
                      (InputCleared() ? "" : "; input still bound"));
  };
  std::vector<SInputStep> steps = StartFrames();
  Type(steps, SDL_SCANCODE_ESCAPE);
  RunMenu(screens, steps, [&](CMenu& menu, Kestrom::CApplication&) {
    EXPECT_EQ(menu.GetCurrentScreen(), CMenu::SCREEN_PROFILES);
    EXPECT_EQ(menu.GetSaveData()->m_nCurrentProfile, -1);
    // Without a profile: full volumes, the save's full screen, and the save may be written over.
    const Pannato::CSoundPlayer& sound = *menu.GetSoundPlayer();
    EXPECT_FLOAT_EQ(sound.GetMusic(Pannato::CSoundPlayer::kMenuMusicSlot)->GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(sound.GetEffectSound(0)->GetVolume(), 1.0f);
    EXPECT_FALSE(IsEngineWindowed());
    EXPECT_TRUE(Kestrom::g_pSaveModule->GetDataSaver()->GetOverwrite());
    menu.ApplyProfile(1);
    menu.ShowScreen(CMenu::SCREEN_MAIN);
    CheckScreensComeBack(menu, screens);
    CheckChosenDays(menu, screens);
    leaving = &menu;
    EXPECT_TRUE(deleted.empty());
  });
  const std::string after = ": main menu, sound player, key sequences, context";
  const std::vector<std::string> expected = {"level selection" + after, "language selection" + after,
                                             "achievements" + after,    "help" + after,
                                             "credits" + after,         "comics" + after,
                                             "options" + after};
  EXPECT_EQ(deleted, expected);
  EXPECT_EQ(Pannato::CContext::Get(), nullptr);
}

// A save whose profile 1 is current opens the main menu at once with the profile's volumes.
// A language chosen on screen 0 reloads every screen: the main menu then shows that
// language's title alone, and no scene group gains nodes nor the event manager handlers.
// The arrow keys then type into the key sequences.
TEST(MenuFlow, ASecondStartOpensTheMainMenuAndALanguageChoiceReloadsEveryScreen) {
  SGameFolders folders;
  WriteSaveFile(SaveWithProfileOnePlayed);
  CRecordingMenuScreens screens;
  screens.m_bProgramPanels = true;
  std::vector<SInputStep> steps = StartFrames();
  Type(steps, SDL_SCANCODE_ESCAPE);
  RunMenu(screens, steps, [&](CMenu& menu, Kestrom::CApplication& application) {
    EXPECT_EQ(menu.GetCurrentScreen(), CMenu::SCREEN_MAIN) << "Escape changes nothing there";
    EXPECT_EQ(menu.GetProfileIndex(), 1);
    const Pannato::CSoundPlayer& sound = *menu.GetSoundPlayer();
    EXPECT_FLOAT_EQ(sound.GetMusic(Pannato::CSoundPlayer::kMenuMusicSlot)->GetVolume(), OggVolumeRoot(0.6f));
    EXPECT_FLOAT_EQ(sound.GetEffectSound(0)->GetVolume(), OggVolumeRoot(0.3f));

    Kestrom::CSceneManager& scene = *Kestrom::GetSceneManager();
    // The screen is loaded again with the language.
    auto layout = [&menu]() -> const Kestrom::CLayout2D& { return *menu.GetMainMenu()->GetScreen()->GetLayoutData(); };
    // The title's ground on its middle line, beside the word.
    const char* const title = "root/background/ENtitle";
    const uint32_t english = PixelIn(DrawSceneFrame(scene), layout(), title, -0.46f, 0.0f);
    EXPECT_TRUE(ColorsWithin(english, Rgb(kDemoLanguages[0].m_aGround), 1, false)) << std::hex << english;
    std::vector<uint32_t> counts;
    for (const Kestrom::SSceneGroup* group : scene.GetGroups()) counts.push_back(group->m_Members.GetCount());
    const Kestrom::CEventManager& events = *Pannato::CContext::Get()->m_pEventManager;
    const size_t handlers = events.GetHandlerCount();
    const int comicLoads = int(screens.m_Log.size());

    menu.ShowScreen(CMenu::SCREEN_LANGUAGE);
    screens.m_pLanguage->m_nChoice = LanguageIndexOf("de");
    menu.PostUpdate(kStep);
    EXPECT_EQ(g_nLanguageIndex, LanguageIndexOf("de"));
    g_nLanguageIndex = 0;
    EXPECT_EQ(menu.GetCurrentScreen(), CMenu::SCREEN_MAIN) << "through the profile screen, whose profile is current";
    EXPECT_EQ(screens.m_Log.size(), size_t(comicLoads) + 1) << "the intro comic loaded again";
    size_t index = 0;
    for (const Kestrom::SSceneGroup* group : scene.GetGroups()) {
      EXPECT_EQ(group->m_Members.GetCount(), counts[index++]) << group->m_szName.GetText();
    }
    EXPECT_EQ(events.GetHandlerCount(), handlers);
    for (const char* language : Kestrom::kPictureCodes) {
      const std::string object = std::string("root/background/") + language + "title";
      EXPECT_EQ(layout().Find(object.c_str())->m_bVisible,
                std::string(language) == Pannato::kGameLanguages[LanguageIndexOf("de")].m_szTitle)
          << object;
    }
    const uint32_t german = PixelIn(DrawSceneFrame(scene), layout(), title, -0.46f, 0.0f);
    EXPECT_TRUE(ColorsWithin(german, Rgb(kDemoLanguages[1].m_aGround), 1, false)) << std::hex << german;

    // The arrow keys reach the key sequences: a test entry fires once for its four.
    auto entry = std::make_unique<Pannato::SKeySequence>();
    entry->m_szTarget = "LRUD";
    entry->m_pfnCallback = [] { ++g_nSequencesFired; };
    menu.GetKeySequences()->Add(std::move(entry));
    g_nSequencesFired = 0;
    std::vector<SInputStep> arrows;
    for (SDL_Scancode key : {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN})
      Type(arrows, key);
    RunProgramFrames(application, arrows);
    EXPECT_EQ(g_nSequencesFired, 1);
  });
}

// The last level was won before the menu's first entry (the ending comic plays only when
// the menu comes back from the game): its first frame clears the flag, shows the credits and
// loads the intro comic again.
TEST(MenuFlow, AnEndingFlagBeforeTheFirstEntryIsClearedWithTheCreditsShown) {
  SGameFolders folders;
  WriteSaveFile(SaveWithProfileOnePlayed);
  CRecordingMenuScreens screens;
  Pannato::g_bGameCompleted = true;
  RunMenu(screens, StartFrames(), [&](CMenu& menu, Kestrom::CApplication&) {
    EXPECT_FALSE(Pannato::g_bGameCompleted);
    EXPECT_EQ(menu.GetCurrentScreen(), CMenu::SCREEN_CREDITS);
    const CCallLog expected = {"comic load 0", "comic load 0"};
    EXPECT_EQ(screens.m_Log, expected);
  });
  Pannato::g_bGameCompleted = false;
}

// The menu entered again, as after a day: the save is not read again (the file on disk names
// no profile by then), the profile stays current, and the ending won in the day plays before
// the credits show.
TEST(MenuFlow, EnteredAgainTheMenuKeepsItsProfileWithoutLoadingAndPlaysTheEnding) {
  SGameFolders folders;
  WriteSaveFile(SaveWithProfileOnePlayed);
  CRecordingMenuScreens screens;
  RunMenu(screens, StartFrames(), [&](CMenu& menu, Kestrom::CApplication& application) {
    ASSERT_EQ(menu.GetCurrentScreen(), CMenu::SCREEN_MAIN);
    WriteSaveFile([](Pannato::SSaveData&) {});
    // Raised while the menu is away, as the day that wins the last level raises it.
    screens.m_OnDeleted = [](const char*) { Pannato::g_bGameCompleted = true; };
    screens.m_Log.clear();
    Kestrom::CApplicationEvent again(Kestrom::AE_CHANGE_STATE);
    again.m_nTargetState = menu.GetMenuStateId();
    again.m_fDuration = -1.0f;
    application.OnEvent(again);
    std::vector<SInputStep> steps;
    Wait(steps, 60);
    RunProgramFrames(application, steps);
    screens.m_OnDeleted = nullptr;

    EXPECT_EQ(menu.GetEnterCount(), 2);
    EXPECT_EQ(menu.GetProfileIndex(), 1);
    EXPECT_EQ(menu.GetSaveData()->m_nCurrentProfile, 1);
    EXPECT_STREQ(menu.GetSaveData()->m_aProfiles[1].m_szName, "Ada");
    const CCallLog expected = {"comic load 0", "comic load 5", "comic play", "comic load 0"};
    EXPECT_EQ(screens.m_Log, expected);
    EXPECT_FALSE(Pannato::g_bGameCompleted);
    EXPECT_EQ(menu.GetCurrentScreen(), CMenu::SCREEN_CREDITS);
  });
  Pannato::g_bGameCompleted = false;
}

// Making a profile in the empty second slot: the window asks for a cook with "ok" inactive;
// the third cook alone lights and the window asks for a name; a typed name wakes "ok".
TEST(MenuFlow, MakingAProfileAsksForACookThenANameAndOkWakesWithTheName) {
  SGameFolders folders;
  CRecordingMenuScreens screens;
  screens.m_bProgramPanels = true;
  RunMenu(screens, StartFrames(), [&](CMenu& menu, Kestrom::CApplication& application) {
    std::vector<SInputStep> slot;
    Click(slot, OnScreen(0.0f, 0.1f));  // "profile2"
    RunProgramFrames(application, slot);
    const Pannato::CProfileMenu& profiles = *menu.GetProfileMenu();
    ASSERT_TRUE(profiles.IsCreateMode());
    const Kestrom::CLayout2D& layout = *profiles.GetScreen()->GetLayoutData();
    auto shown = [&layout](const std::string& object) {
      return layout.Find(("root/CreateProfile/" + object).c_str())->m_bVisible;
    };
    auto okLook = [&profiles] {
      return dynamic_cast<Pannato::CButton&>(*profiles.GetScreen()->FindItem("ok")).m_pButtonNode->GetLook();
    };
    EXPECT_TRUE(shown("text_character0"));
    EXPECT_FALSE(shown("text_profile_enter"));
    EXPECT_EQ(okLook(), Pannato::CButton::LOOK_INACTIVE);

    std::vector<SInputStep> cook;
    Click(cook, OnScreen(0.25f, 0.38f));  // "avatar3"
    RunProgramFrames(application, cook);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(shown("characters/selected/" + std::to_string(n)), n == 3) << n;
    EXPECT_FALSE(shown("text_character0"));
    EXPECT_TRUE(shown("text_profile_enter"));
    EXPECT_EQ(okLook(), Pannato::CButton::LOOK_INACTIVE) << "no name yet";

    std::vector<SInputStep> name;
    for (SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_A}) Type(name, key);
    RunProgramFrames(application, name);
    EXPECT_STREQ(profiles.GetNameInput().GetText(), "ADA");
    EXPECT_EQ(okLook(), Pannato::CButton::LOOK_IDLE);
  });
}

// The save gone between the start-up, which wrote the defaults, and the menu's first entry:
// the menu's load fails and it writes the save at once.
TEST(MenuFlow, AFirstEntryThatFindsNoSaveWritesItAtOnce) {
  SGameFolders folders;
  const std::filesystem::path file = folders.m_Data.GetPath() + "/Pannato/Saves/savegame.sav";
  CRecordingMenuScreens screens;
  bool removed = false;
  // The first pump comes after the start-up's defaults and before the menu's entry; a file
  // removed after the entry would stay gone.
  std::vector<SInputStep> steps = {CheckStep([&] { removed = std::filesystem::remove(file); })};
  Append(steps, StartFrames());
  RunMenu(screens, steps, [&](CMenu& menu, Kestrom::CApplication&) {
    EXPECT_TRUE(removed);
    EXPECT_EQ(menu.GetEnterCount(), 1);
    EXPECT_EQ(menu.GetCurrentScreen(), CMenu::SCREEN_PROFILES);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 3352u);
  });
}
