#pragma once

#include <functional>
#include <string>

#include "Fulcra/Program/Engine.h"
#include "Src/Game/PN_GameMain.h"

// Runs the program over the content root inside the engine's entry, its application set up
// as the main function sets it up (with the program's screens): `started` gets the states
// once the application is initialised, the hook is called at each pump of the engine's
// messages, and the run ends when the engine quits. Packed, the content is the archive
// "<root>.PK2" instead of the folder.
void RunProgram(const std::string& root, const std::function<void(const SGameStates&)>& started, PumpHook hook,
                bool packed = false);
