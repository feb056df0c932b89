#include "Src/Game/PN_GameMain.h"

#include "Framework/App/ksApplication.h"
#include "Framework/App/ksFrameworkFactory.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Fulcra/Program/Engine.h"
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
  application.Init();
  application.Run();
}
