#include "Src/Game/PN_GameMain.h"

#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineClock.h"

namespace {

const float kFrameSeconds = 1.0f / 60.0f;

}  // namespace

// Until the game stands, the program shows its (black) window until it is closed.
void GameMain(int) {
  EngineInit();
  while (EnginePumpMessages()) {
    if (EngineBeginFrame()) EnginePresentFrame();
    SleepSeconds(kFrameSeconds);
  }
  EngineDeinit();
}
