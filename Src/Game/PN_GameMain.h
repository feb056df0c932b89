#pragma once

namespace Kestrom {
class CApplication;
}

// The game's main function: runs once the engine's window and device are ready and
// returns when the game ends.
void GameMain(int argumentCount);

// The game's save, as its main function gives it to the application before Init: named by
// the phrases "SAVE_TITLE_0" and "SAVE_TITLE_1", its record filled by Pannato::CDataIniter.
void CreateGameSaveInfo(Kestrom::CApplication& application);
