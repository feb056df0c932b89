#pragma once

#include <cstdint>

namespace Kestrom {
class CApplication;
class CBaseLoading;
struct SContentRoots;
}  // namespace Kestrom

namespace Pannato {
class CGame;
class CMenu;
class IScreenFactory;
}  // namespace Pannato

// The game's main function: runs once the engine's window and device are ready and
// returns when the game ends. The content is "Content.PK2" beside the program when it is
// there, else the loose files of the folder "Content" beside it.
void GameMain(int argumentCount);

// The game over the given content: the application with the game's phrases and its states,
// from the start-up script until the program quits; the idle callback runs meanwhile.
void RunGame(const Kestrom::SContentRoots& roots);

// The game's states, owned by the application.
struct SGameStates {
  Pannato::CGame* m_pGame;
  Pannato::CMenu* m_pMenu;
};

// Everything the main function does before Init: the game's phrases over the system's,
// "Game" and then "Menu" registered with the loading screen (which must outlive the
// application), each told the other's id ("Game" is followed by "Menu", the menu starts
// "Game"), and the save information, whose screen mode the window takes once the save is
// read, before the start-up's splash.
SGameStates SetUpGame(Kestrom::CApplication& application, Kestrom::CBaseLoading* loading,
                      Pannato::IScreenFactory& screens);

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
