#pragma once

#include <SDL.h>

#include <cstdint>

// Events put into SDL's queue as the system would, for tests that drive input. They
// are addressed to the window set last (none at first).
void SetEventWindow(uint32_t sdlWindowId);
// Num Lock is on unless the modifiers say otherwise.
void PushKey(SDL_Scancode scancode, bool down, SDL_Keycode keycode = SDLK_UNKNOWN, uint16_t modifiers = KMOD_NUM);
void PushMouseButton(uint8_t button, bool down, int x = 0, int y = 0);
void PushMouseMotion(int x, int y, int xrel, int yrel);
void PushWheel(int notches);
void PushFocus(bool gained);
// The window's picture to be drawn again (as when the desktop takes the screen back from a
// full-screen window that loses the focus).
void PushExposed();
// The pointer entering or leaving the window.
void PushMouseCrossing(bool entered);
void PushText(const char* utf8);
