/*
 * Passes a std::function body through the engine's entry, which takes a plain function, by parking
 * the body in a file-level pointer for the call's duration.
 */
#include "BenchEngine.h"

#include <stdlib.h>

#include "Fulcra/Program/Engine.h"
#include "Fulcra/Render/RenderStates.h"

namespace {

const std::function<void()>* g_pBody = nullptr;

// Valid only while RunInEngine runs, since g_pBody is set just before EngineMain and cleared after
// it.
void RunBody(int) { (*g_pBody)(); }

}  // namespace

void RunInEngine(const std::function<void()>& body) {
  // Overwrite flag 0 keeps a driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  g_pBody = &body;
  const char* const arguments[] = {"Pannato"};
  EngineMain(1, arguments, RunBody);
  g_pBody = nullptr;
}

void RunInStartedEngine(const std::function<void()>& body) {
  RunInEngine([&] {
    EngineInit();
    body();
    EngineDeinit();
  });
}

void BareEngineFrame() {
  EngineUpdate();
  if (RenderBegin()) {
    ClearScreen();
    EnginePresentFrame();
  }
}
