/*
 * Wraps the program's full set-up and main loop in the engine's entry, so a benchmark can watch it
 * through the started callback and the pump hook.
 */
#include "BenchProgram.h"

#include "BenchEngine.h"
#include "Framework/App/ksApplication.h"
#include "Framework/App/ksFrameworkFactory.h"
#include "Framework/App/ksLoading.h"
#include "Framework/App/ksSystemRoutines.h"
#include "Src/Gui/PN_LoadingScreen.h"
#include "Src/Gui/PN_Screens.h"

void RunProgram(const std::string& root, const std::function<void(const SGameStates&)>& started, PumpHook hook,
                bool packed) {
  RunInEngine([&] {
    // kModeGiven is always set and kArchive only when packed; both roots get the same path.
    const uint32_t mode = Kestrom::SContentRoots::kModeGiven | (packed ? Kestrom::SContentRoots::kArchive : 0u);
    const Kestrom::SContentRoots roots = {root.c_str(), root.c_str(), mode};
    Kestrom::CFrameworkFactory factory;
    Kestrom::CLoading<Pannato::CLoadingScreen> loading;
    Kestrom::CApplication application(roots, factory);
    const SGameStates states = SetUpGame(application, &loading, Pannato::GetProgramScreens());
    application.Init();
    started(states);
    // The hook is installed only after Init and the started callback, so start-up is unhooked, and
    // cleared once Run returns.
    SetPumpHook(hook);
    application.Run();
    SetPumpHook(nullptr);
  });
}
