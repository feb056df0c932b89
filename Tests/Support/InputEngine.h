#pragma once

// Runs the program with the engine started, the body standing in for the game; events the
// body pushes (SdlEvents.h) go to the game window and its frames are engine passes. Keys and
// buttons still held when the body ends are let go, since the window system's state
// outlives the window.
void RunWithInput(void (*body)());

// One engine pass: the key tables, then the window's messages.
void Frame();
void Frames(int count);
