#include "Fulcra/Input/Keyboard.h"

#include <cstring>
#include <vector>

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/ScreenFrame.h"
#include "Platform/Window/Cursor.h"
#include "Platform/Window/KeyboardState.h"
#include "Platform/Window/Message.h"
#include "Platform/Window/Window.h"

namespace {

const uint32_t kKeyCount = 256;
const uint8_t kVkAlt = 18;
const uint8_t kVkF4 = 115;
const float kWheelNotch = 120.0f;

struct SKeyTables {
  uint8_t down[kKeyCount];
  uint8_t previous[kKeyCount];
  uint8_t changed[kKeyCount];
  uint8_t holdCount[kKeyCount];
  uint8_t lastKey;
  float fMouseX;
  float fMouseY;
  float fWheel;
  char szTypedText[16];
  uint16_t nHighSurrogate;  // the first half of a character typed in two UTF-16 units
};

SKeyTables g_keys;
// Taken from the window layer once a frame; its typed list is this frame's.
Platform::KeyboardEvents g_frameEvents;

uint16_t LowWord(uintptr_t value) { return static_cast<uint16_t>(value & 0xFFFF); }
uint16_t HighWord(uintptr_t value) { return static_cast<uint16_t>((value >> 16) & 0xFFFF); }

// Writes a code point as UTF-8, terminated; text holds 16 bytes.
void EncodeUtf8(uint32_t codePoint, char* text) {
  unsigned char* out = reinterpret_cast<unsigned char*>(text);
  if (codePoint < 0x80) {
    *out++ = static_cast<unsigned char>(codePoint);
  } else if (codePoint < 0x800) {
    *out++ = static_cast<unsigned char>(0xC0 | (codePoint >> 6));
    *out++ = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    *out++ = static_cast<unsigned char>(0xE0 | (codePoint >> 12));
    *out++ = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
    *out++ = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
  } else {
    *out++ = static_cast<unsigned char>(0xF0 | (codePoint >> 18));
    *out++ = static_cast<unsigned char>(0x80 | ((codePoint >> 12) & 0x3F));
    *out++ = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
    *out++ = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
  }
  *out = 0;
}

// A character outside the basic plane arrives as two units; the pair is kept whole
// instead of becoming two replacement characters. A half without its partner is one.
void TypeUnit(uint16_t unit) {
  const uint32_t kReplacement = 0xFFFD;
  if (unit >= 0xD800 && unit < 0xDC00) {
    g_keys.nHighSurrogate = unit;
    return;
  }
  uint32_t codePoint = unit;
  if (unit >= 0xDC00 && unit < 0xE000) {
    codePoint = g_keys.nHighSurrogate != 0 ? 0x10000 + ((g_keys.nHighSurrogate - 0xD800) << 10) + (unit - 0xDC00)
                                           : kReplacement;
  }
  g_keys.nHighSurrogate = 0;
  EncodeUtf8(codePoint, g_keys.szTypedText);
}

// -1..1 across the screen frame, beyond that over the bars around it.
void MoveMouse(intptr_t lParam) {
  const SScreenFrame frame = GetScreenFrame();
  if (frame.m_nWidth <= 0 || frame.m_nHeight <= 0) return;
  // Signed: while a button is held the cursor may leave the client area to the left or top.
  const int16_t x = static_cast<int16_t>(LowWord(static_cast<uintptr_t>(lParam)));
  const int16_t y = static_cast<int16_t>(HighWord(static_cast<uintptr_t>(lParam)));
  g_keys.fMouseX = 2.0f * static_cast<float>(x - frame.m_nX) / static_cast<float>(frame.m_nWidth) - 1.0f;
  g_keys.fMouseY = 2.0f * static_cast<float>(y - frame.m_nY) / static_cast<float>(frame.m_nHeight) - 1.0f;
}

}  // namespace

void InitKeyboard() {
  std::memset(&g_keys, 0, sizeof(g_keys));
  g_frameEvents.typed.clear();
}

void UpdateKeyboard() {
  g_keys.fWheel = 0.0f;
  g_keys.lastKey = 0;
  uint8_t state[kKeyCount];
  Platform::GetKeyboardState(state);
  Platform::TakeKeyboardEvents(g_frameEvents);
  for (uint32_t code = 0; code < kKeyCount; ++code) {
    if (g_keys.holdCount[code] != 0) --g_keys.holdCount[code];
    // A key pressed since the last frame is down in this one, even when it is up again by now.
    g_keys.down[code] = ((state[code] | g_frameEvents.pressed[code]) & 0x80) != 0;
    g_keys.changed[code] = g_keys.down[code] != g_keys.previous[code];
    g_keys.previous[code] = g_keys.down[code];
    if (g_keys.changed[code] && g_keys.down[code]) g_keys.lastKey = static_cast<uint8_t>(code);
  }
  if (g_keys.down[kVkAlt] && g_keys.down[kVkF4] && g_Display.m_pWindow) Platform::DestroyWindow(g_Display.m_pWindow);
}

void KeyboardWindowHook(uint32_t message, intptr_t lParam, uintptr_t wParam) {
  switch (message) {
    case Platform::kMsgKeyDown:
    case Platform::kMsgKeyUp:
      // A key that went down or up at this frame's read stays so for the frame, so that the
      // frame's readers see that edge; the next read brings what came since.
      if (wParam < kKeyCount && !g_keys.changed[wParam]) g_keys.down[wParam] = message == Platform::kMsgKeyDown;
      break;
    case Platform::kMsgChar:
      TypeUnit(LowWord(wParam));
      break;
    case Platform::kMsgMouseMove:
      MoveMouse(lParam);
      break;
    case Platform::kMsgMouseWheel:
      g_keys.fWheel = static_cast<int16_t>(HighWord(wParam)) / kWheelNotch;
      break;
    default:
      break;
  }
}

bool IsKeyDown(uint8_t virtualKey) { return g_keys.down[virtualKey] != 0; }
bool WasKeyDown(uint8_t virtualKey) { return g_keys.previous[virtualKey] != 0; }
bool HasKeyChanged(uint8_t virtualKey) { return g_keys.changed[virtualKey] != 0; }
uint8_t GetKeyHoldCount(uint8_t virtualKey) { return g_keys.holdCount[virtualKey]; }
void SetKeyHoldCount(uint8_t virtualKey, uint8_t frames) { g_keys.holdCount[virtualKey] = frames; }

bool IsKeyPressed(uint32_t virtualKey) {
  const uint8_t code = static_cast<uint8_t>(virtualKey);
  return g_keys.down[code] != 0 && g_keys.holdCount[code] == 0;
}

bool KeyWentDown(uint32_t virtualKey) {
  return IsKeyPressed(virtualKey) && g_keys.changed[static_cast<uint8_t>(virtualKey)] != 0;
}

uint8_t GetLastKey() { return g_keys.lastKey; }
const char* GetTypedText() { return g_keys.szTypedText; }
const std::vector<Platform::TypedKey>& GetFrameTyping() { return g_frameEvents.typed; }
float GetMouseX() { return g_keys.fMouseX; }
float GetMouseY() { return g_keys.fMouseY; }
float GetMouseWheel() { return g_keys.fWheel; }
bool IsMouseInWindow() { return Platform::IsMouseInWindow(g_Display.m_pWindow); }
