// The menu in the real program over the demo content: the start-up script, the logo and the
// menu's frames, driven by pushed SDL events at the pixels where the layout objects lie.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Framework/App/ksApplication.h"
#include "Framework/App/ksFrameworkFactory.h"
#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/App/ksCursor.h"
#include "Framework/App/ksLoading.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/Resources/ksLanguages.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSprite2DNode.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Game/PN_GameMain.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_Button.h"
#include "Src/Gui/PN_ButtonNode.h"
#include "Src/Gui/PN_DialogBox.h"
#include "Src/Gui/PN_GuiLabel.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_Languages.h"
#include "Src/Gui/PN_LoadingScreen.h"
#include "Src/Gui/PN_MainMenu.h"
#include "Src/Gui/PN_Menu.h"
#include "Src/Gui/PN_ProfileMenu.h"
#include "Src/Gui/PN_Screens.h"
#include "Src/Gui/PN_TextObjectNode.h"
#include "Support/EngineFixture.h"
#include "Support/LanguageRows.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScriptedInput.h"
#include "Support/TempFolder.h"
#include "Tests/Gui/MenuProgram.h"

namespace {

bool g_bChecked = false;

// What the menu's first entry set up, still standing after its last frame: the scene groups
// drawn just before "SystemInfo", the bound input, the camera and the cursors.
void ExpectMenuSetUp() {
  const std::vector<std::string> expected = {
      "MainMenu", "Credits", "ProfileMenu", "Help",        "Achievements", "LanguageSelection", "LevelSelection",
      "Options",  "Menu",    "Comics",      "ComicsFrame", "EffectsGui",   "DialogBox",         "SystemInfo"};
  std::vector<std::string> groups;
  for (const Kestrom::SSceneGroup* group : Kestrom::GetSceneManager()->GetGroups()) {
    groups.push_back(group->m_szName.GetText());
    if (groups.back() == "SystemInfo") break;
  }
  ASSERT_GE(groups.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(groups.end() - long(expected.size()), groups.end()), expected);

  const Kestrom::CInput& input = *Kestrom::g_pInputModule->GetInput();
  for (int32_t action : {0, 3, 7, 9, 10, 11, 12, 16, 17, 20}) {
    EXPECT_NE(input.GetAction(0, action)->m_pfnPredicate, nullptr) << "action " << action;
  }

  const CViewCamera& camera = *GetCurrentCamera();
  EXPECT_FLOAT_EQ(camera.GetEye().x, 0.0f);
  EXPECT_FLOAT_EQ(camera.GetEye().y, 0.0f);
  EXPECT_FLOAT_EQ(camera.GetEye().z, 2.405f);
  EXPECT_FLOAT_EQ(camera.m_fNear, 0.01f);
  EXPECT_FLOAT_EQ(camera.m_fFar, 1000.0f);

  const Kestrom::ISceneNode* cursor = input.GetCursor(0)->GetNode();
  ASSERT_NE(cursor, nullptr);
  bool inSystemInfo = false;
  for (const Kestrom::SSceneNodeListEntry* member : Kestrom::GetSceneManager()->FindGroup("SystemInfo")->m_Members) {
    inSystemInfo |= member->m_pValue == cursor;
  }
  EXPECT_TRUE(inSystemInfo);
  EXPECT_TRUE(input.GetCursor(0)->IsVisible());
  for (int32_t player = 1; player < Kestrom::CInput::kMaxPlayers; ++player)
    EXPECT_FALSE(input.GetCursor(player)->IsVisible()) << player;
}

// A fresh save: the profile screen opens; "profile2", the third cook and "ADA" make profile
// 1, the intro comic plays (Space skips its three panels), and the main menu shows the
// profile until its Exit ends the run.
void CreateProfileAndExit(int) {
  CMenuProgram program;

  std::vector<SInputStep> steps;
  WaitForTheMenu(steps);
  Click(steps, OnScreen(0.0f, 0.1f));    // "profile2"
  Click(steps, OnScreen(0.25f, 0.38f));  // "avatar3"
  for (SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_A}) Type(steps, key);
  Click(steps, OnScreen(0.45f, -0.62f));  // "ok"
  Wait(steps, 10);
  SkipComic(steps);
  Click(steps, OnScreen(0.45f, -0.57f));  // "ButtonExit"
  // Away from where the menu puts it, so that the check below sees the menu's own.
  GetCurrentCamera()->LookAt({1, 1, 5, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
  GetCurrentCamera()->SetNearFar(1.0f, 10.0f);
  CScriptedInput input(steps);
  program.m_Application.Run();
  EXPECT_FALSE(input.HasEnded()) << "the Exit button ended the run before the script did";
  ExpectMenuSetUp();

  Pannato::CMenu& menu = *program.m_States.m_pMenu;
  EXPECT_EQ(menu.GetCurrentScreen(), Pannato::CMenu::SCREEN_MAIN);
  const Pannato::SSaveData& save = *menu.GetSaveData();
  const Pannato::SProfile& profile = save.m_aProfiles[1];
  EXPECT_STREQ(profile.m_szName, "ADA");
  EXPECT_EQ(profile.m_bInUse, 1);
  EXPECT_EQ(profile.m_nCreationNumber, 0);
  EXPECT_EQ(profile.m_nAvatar, 2);
  EXPECT_EQ(save.m_nProfileCounter, 1);
  EXPECT_EQ(save.m_nCurrentProfile, 1);
  EXPECT_FALSE(save.m_aProfiles[0].m_bInUse);

  Pannato::CGuiScreen& main = *menu.GetMainMenu()->GetScreen();
  auto* name = dynamic_cast<Pannato::CGuiLabel*>(main.FindItem("PlayerName"));
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name->GetTextNode()->GetText(), "ADA");
  for (int n = 1; n <= 4; ++n) {
    const std::string portrait = "root/background/Pers_0" + std::to_string(n);
    EXPECT_EQ(main.GetLayoutData()->Find(portrait.c_str())->m_bVisible, n == 3) << portrait;
  }
  EXPECT_TRUE(main.GetLayoutData()->Find("root/background/ENtitle")->m_bVisible);

  // A language change loads the screens again: the new title alone shows, and no group
  // gains nodes.
  Kestrom::CSceneManager& scene = *Kestrom::GetSceneManager();
  const char* const groups[] = {"MainMenu", "ProfileMenu", "DialogBox"};
  std::vector<uint32_t> counts;
  for (const char* group : groups) counts.push_back(scene.FindGroup(group)->m_Members.GetCount());
  // The Exit asked the program to close, which would end the reload below between its items.
  TestSupport::TakeBackQuit();
  g_nLanguageIndex = LanguageIndexOf("de");
  menu.ReloadScreens();
  g_nLanguageIndex = 0;
  for (size_t i = 0; i < counts.size(); ++i)
    EXPECT_EQ(scene.FindGroup(groups[i])->m_Members.GetCount(), counts[i]) << groups[i];
  const Kestrom::CLayout2D& layout = *menu.GetMainMenu()->GetScreen()->GetLayoutData();
  for (const char* title : Kestrom::kPictureCodes) {
    const std::string object = std::string("root/background/") + title + "title";
    EXPECT_EQ(layout.Find(object.c_str())->m_bVisible,
              std::string(title) == Pannato::kGameLanguages[LanguageIndexOf("de")].m_szTitle)
        << object;
  }
  g_bChecked = true;
}

// The save of the first start, the last level won: the ending comic plays, then the credits
// until "ButtonBack", then the main menu. Its card opens the profile screen, where "delete2"
// asks first: "No" keeps the profile, "Yes" empties its slot.
void DeleteTheProfile(int) {
  CMenuProgram program;

  std::vector<SInputStep> steps;
  WaitForTheMenu(steps);
  SkipComic(steps);
  Click(steps, OnScreen(0.0f, -0.8f));   // the credits' "ButtonBack"
  Click(steps, OnScreen(-0.85f, 0.3f));  // "ButtonProfile"
  Click(steps, OnScreen(0.8f, 0.1f));    // "delete2"
  steps.push_back(CheckStep([&program] {
    const Pannato::CGuiScreen& dialog = *program.m_States.m_pMenu->GetProfileMenu()->GetDialogBox()->GetScreen();
    EXPECT_STREQ(dialog.GetLayoutData()->Find("root/subject")->m_szText.GetText(), "ADA")
        << "the dialog names the cook";
  }));
  Click(steps, OnScreen(0.0f, 0.4f));      // "profile1", beside the dialog
  Click(steps, OnScreen(0.35f, -0.82f));   // "No"
  Click(steps, OnScreen(0.8f, 0.1f));      // "delete2"
  Click(steps, OnScreen(-0.35f, -0.82f));  // "Yes"
  CScriptedInput input(steps);
  program.m_Application.Run();

  Pannato::CMenu& menu = *program.m_States.m_pMenu;
  EXPECT_EQ(menu.GetCurrentScreen(), Pannato::CMenu::SCREEN_PROFILES);
  const Pannato::SSaveData& save = *menu.GetSaveData();
  // The emptied slot is an empty profile to its last byte, its stored name and all; its button
  // says so in the player's words.
  Pannato::SProfile empty;
  Pannato::CDataIniter::InitProfile(empty);
  EXPECT_EQ(std::memcmp(&save.m_aProfiles[1], &empty, sizeof(empty)), 0);
  EXPECT_STREQ(save.m_aProfiles[1].m_szName, "Not Created");
  const auto* slot = dynamic_cast<Pannato::CButton*>(menu.GetProfileMenu()->GetScreen()->FindItem("profile2"));
  ASSERT_TRUE(slot && slot->m_pButtonNode);
  EXPECT_STREQ(slot->m_szText.GetText(), "New cook");
  EXPECT_STREQ(slot->m_pButtonNode->m_pText, "New cook");
  EXPECT_EQ(save.m_nCurrentProfile, -1);
  EXPECT_FALSE(menu.GetProfileMenu()->IsCreateMode()) << "the click beside the open dialog reached no slot";
  EXPECT_FALSE(menu.GetProfileMenu()->GetScreen()->FindItem("delete2")->IsVisible());
  g_bChecked = true;
}

}  // namespace

TEST(Menu, SecondStartOpensTheMainMenuWhoseCardLeadsToDeletingTheProfile) {
  CWorkingFolder restore(std::filesystem::current_path().string());
  CTempFolder data;
  CScopedEnvironment appData("APPDATA", data.GetPath().c_str());
  ASSERT_EQ(TestSupport::RunEngine(CreateProfileAndExit), 0);
  g_bChecked = false;
  // The last level was won: the ending comes first, then the credits.
  Pannato::g_bGameCompleted = true;
  ASSERT_EQ(TestSupport::RunEngine(DeleteTheProfile), 0);
  EXPECT_TRUE(g_bChecked);
  EXPECT_FALSE(Pannato::g_bGameCompleted);
}

TEST(Menu, FirstStartMakesAProfileAndTheMainMenuExits) {
  CWorkingFolder restore(std::filesystem::current_path().string());
  CTempFolder data;
  CScopedEnvironment appData("APPDATA", data.GetPath().c_str());
  g_bChecked = false;
  ASSERT_EQ(TestSupport::RunEngine(CreateProfileAndExit), 0);
  EXPECT_TRUE(g_bChecked);
  // The start-up wrote the defaults, the same size as the record written since.
  EXPECT_EQ(std::filesystem::file_size(data.GetPath() + "/Pannato/Saves/savegame.sav"), 3352u);
}
