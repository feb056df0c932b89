#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Window/KeyboardState.h"

// The keyboard and mouse as the engine reads them: four tables of 256 entries by
// virtual-key code (mouse buttons are keys 1 and 2), refreshed once a frame by
// UpdateKeyboard and between frames by the window's key and mouse messages; the
// mouse position in the client area mapped to -1..1; the wheel turned this frame;
// and the last typed character. UpdateKeyboard reads every press since the frame before,
// so a key or button pressed and released between two frames is down for one frame.

void InitKeyboard();
// Once a frame, before the window's messages are pumped. Alt+F4 destroys the window.
void UpdateKeyboard();
// Sees every window message.
void KeyboardWindowHook(uint32_t message, intptr_t lParam, uintptr_t wParam);

// Down now and not held back by a hold count. Only the low 8 bits of the code count.
bool IsKeyPressed(uint32_t virtualKey);
// Pressed, and it went down this frame.
bool KeyWentDown(uint32_t virtualKey);
// The key that went down this frame (of several, the highest code); 0 when none.
uint8_t GetLastKey();
// The last typed character as UTF-8, zero-terminated.
const char* GetTypedText();
// The presses and typed texts since the frame before, in the order they came, each text
// with the press that typed it (all of them, where the last key keeps only one press).
const std::vector<Platform::TypedKey>& GetFrameTyping();

bool IsKeyDown(uint8_t virtualKey);
// Down as this frame's read found it, before the frame's window messages: with the frame's
// presses (GetFrameTyping), and the state the next frame's change is told from.
bool WasKeyDown(uint8_t virtualKey);
bool HasKeyChanged(uint8_t virtualKey);
// Frames during which the key is not reported as pressed; counted down once a frame.
uint8_t GetKeyHoldCount(uint8_t virtualKey);
void SetKeyHoldCount(uint8_t virtualKey, uint8_t frames);

// -1 at the screen frame's left and top edges, 1 at the right and bottom (ScreenFrame.h).
float GetMouseX();
float GetMouseY();
// Notches turned this frame, positive away from the user.
float GetMouseWheel();
// Whether the pointer was last seen over the game window's client area, both edges
// included; false once it left the window, until it comes back.
bool IsMouseInWindow();
