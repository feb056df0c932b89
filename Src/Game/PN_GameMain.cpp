#include "Src/Game/PN_GameMain.h"

#include "Fulcra/Program/Engine.h"

// Until the game stands, the program shows its (black) window until it is closed.
void GameMain(int) {
  EngineInit();
  while (EnginePumpMessages()) {
    if (EngineBeginFrame()) EnginePresentFrame();
  }
  EngineDeinit();
}
