#include "Src/Game/PN_GameMain.h"

#include "Framework/App/ksApplication.h"
#include "Framework/App/ksFrameworkFactory.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Framework/Resources/ksXmlDictionary.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Program/Engine.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Gui/PN_Menu.h"

namespace {

const char* const kContentRoot = "Content";
const char* const kContentArchive = "Content.PK2";

}  // namespace

void GameMain(int) {
  using Kestrom::SContentRoots;
  const uint32_t mode = IsFileBesideProgram(kContentArchive) ? SContentRoots::kArchive : 0u;
  RunGame(SContentRoots{kContentRoot, kContentRoot, SContentRoots::kModeGiven | mode});
}

void RunGame(const Kestrom::SContentRoots& roots) {
  Kestrom::CFrameworkFactory factory;
  Kestrom::CApplication application(roots, factory);
  application.RegisterState("Menu", new Pannato::CMenu, nullptr);
  CreateGameSaveInfo(application);
  application.Init();
  application.Run();
}

void CreateGameSaveInfo(Kestrom::CApplication& application) {
  Kestrom::CXmlDictionary* dictionary = application.GetDictionary();
  // The text of a missing phrase lasts only until the next miss: the first is copied.
  const CStr title(dictionary->GetPhrase("SAVE_TITLE_0"));
  application.CreateSaveInfo(title.GetText(), dictionary->GetPhrase("SAVE_TITLE_1"), new Pannato::CDataIniter);
}

void GameFrameCallback() {
  Pannato::CContext::ReachSoundPlayer([](Pannato::CSoundPlayer& player) {
    Pannato::g_bIdleRan = true;
    player.PauseMusic();
  });
}

namespace Pannato {

bool g_bGameCompleted = false;

}  // namespace Pannato
