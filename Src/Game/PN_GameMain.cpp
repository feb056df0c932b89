/*
 * Starts the game. GameMain picks the packed archive or the loose content folder. RunGame builds
 * the application around a loading screen and runs it until quit. SetUpGame registers the "Game"
 * and "Menu" states, links their ids and sets up the save. The idle callback is added only after
 * Init and removed only after the application is destroyed.
 */
#include "Src/Game/PN_GameMain.h"

#include "Framework/App/ksApplication.h"
#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksFrameworkFactory.h"
#include "Framework/App/ksLoading.h"
#include "Framework/App/ksSaveModule.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Program/CIdleSensor.h"
#include "Fulcra/Program/Engine.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_Game.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_ScreenMode.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Gui/PN_LoadingScreen.h"
#include "Src/Gui/PN_Menu.h"
#include "Src/Gui/PN_Screens.h"

namespace {

const char* const kContentRoot = "Content";
const char* const kContentArchive = "Content.PK2";
const char* const kGameDictionary = "App/Configs/GameDictionary.xml";

// The window opens in the screen mode the save asks for: it is chosen before the start-up
// script's splash, the first picture shown.
void ApplySavedScreenMode() {
  const Kestrom::CDataSaver* saver = Kestrom::g_pSaveModule ? Kestrom::g_pSaveModule->GetDataSaver() : nullptr;
  // A missing or too-short record keeps the default mode instead of reading past its end.
  if (!saver || !saver->GetRecord() || saver->GetRecordSize() < sizeof(Pannato::SSaveData)) return;
  Pannato::ApplyScreenMode(static_cast<const Pannato::SSaveData*>(saver->GetRecord())->m_bFullscreen != 0);
}

}  // namespace

void GameMain(int) {
  using Kestrom::SContentRoots;
  // kModeGiven is always set; kArchive is added only when the archive file sits beside the
  // program.
  const uint32_t mode = IsFileBesideProgram(kContentArchive) ? SContentRoots::kArchive : 0u;
  RunGame(SContentRoots{kContentRoot, kContentRoot, SContentRoots::kModeGiven | mode});
}

void RunGame(const Kestrom::SContentRoots& roots) {
  Kestrom::CFrameworkFactory factory;
  Kestrom::CLoading<Pannato::CLoadingScreen> loading;
  {
    Kestrom::CApplication application(roots, factory);
    SetUpGame(application, &loading, Pannato::GetProgramScreens());
    application.Init();
    AddIdleCallback(GameFrameCallback);
    application.Run();
  }
  // Waits for a callback that is running, so it comes after the context's end.
  RemoveIdleCallback(GameFrameCallback);
}

SGameStates SetUpGame(Kestrom::CApplication& application, Kestrom::CBaseLoading* loading,
                      Pannato::IScreenFactory& screens) {
  application.GetDictionary()->Load(kGameDictionary);
  auto* game = new Pannato::CGame(application.GetConfig(), screens);
  // "Game" is registered first, so "Menu" has no id yet; the game learns it through SetNextStateId
  // once "Menu" is registered.
  const int32_t gameId = application.RegisterState("Game", game, loading);
  game->SetLoading(loading);
  auto* menu = new Pannato::CMenu(application, application.GetConfig(), screens);
  const int32_t menuId = application.RegisterState("Menu", menu, loading);
  // Both directions are linked: the game returns to the menu, and the menu knows both ids.
  game->SetNextStateId(menuId);
  menu->SetMenuStateId(menuId);
  menu->SetGameStateId(gameId);
  CreateGameSaveInfo(application);
  application.SetSaveReadCallback(ApplySavedScreenMode);
  return {game, menu};
}

void CreateGameSaveInfo(Kestrom::CApplication& application) {
  Kestrom::CXmlDictionary* dictionary = application.GetDictionary();
  // The text of a missing phrase lasts only until the next miss: the first is copied.
  const CStr title(dictionary->GetPhrase("SAVE_TITLE_0"));
  application.CreateSaveInfo(title.GetText(), dictionary->GetPhrase("SAVE_TITLE_1"), new Pannato::CDataIniter);
}

void GameFrameCallback() {
  Pannato::CContext::ReachSoundPlayer([](Pannato::CSoundPlayer& player) {
    // Set only when a context with a sound player was reached; otherwise the callback does
    // nothing.
    Pannato::g_bIdleRan = true;
    player.PauseMusic();
  });
}

namespace Pannato {

bool g_bGameCompleted = false;

}  // namespace Pannato
