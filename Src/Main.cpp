/*
 * Starts the program by handing its arguments and GameMain to EngineMain.
 */
#include "Fulcra/Program/Engine.h"
#include "Src/Game/PN_GameMain.h"

int main(int argumentCount, char** arguments) { return EngineMain(argumentCount, arguments, GameMain); }
