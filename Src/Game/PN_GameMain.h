#pragma once

// The game's main function: runs once the engine's window and device are ready and
// returns when the game ends.
void GameMain(int argumentCount);
