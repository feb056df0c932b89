#pragma once

namespace Kestrom {
class CApplication;
struct SContentRoots;
}  // namespace Kestrom

// The game's main function: runs once the engine's window and device are ready and
// returns when the game ends. The content is "Content.PK2" beside the program when it is
// there, else the loose files of the folder "Content" beside it.
void GameMain(int argumentCount);

// The game over the given content: the application with its states, from the start-up
// script until the program quits.
void RunGame(const Kestrom::SContentRoots& roots);

// The game's save, as its main function gives it to the application before Init: named by
// the phrases "SAVE_TITLE_0" and "SAVE_TITLE_1", its record filled by Pannato::CDataIniter.
void CreateGameSaveInfo(Kestrom::CApplication& application);

// The game's idle callback, on the idle sensor's thread while the main thread stalls: with
// a context and its sound player, raises the idle flag and pauses the current music, which
// the sound player resumes in the next frame that clears the flag.
void GameFrameCallback();

namespace Pannato {

// Set by "Game" when the last level was won; the menu shows the ending and clears it.
extern bool g_bGameCompleted;

}  // namespace Pannato
