#include <cmath>

#include "Platform/Window/KeyboardState.h"
#include "Platform/Window/SDLWindow.h"
#include "Platform/Window/VirtualKeys.h"
#include "Platform/Window/X11WindowLoss.h"

namespace Platform {

namespace {

uint32_t g_nMouseButtons = 0;  // the MouseKeyFlag bits of the buttons held

intptr_t PackPoint(int x, int y) {
  return static_cast<intptr_t>(static_cast<uint16_t>(x) | (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
}

uintptr_t MouseKeys() {
  const SDL_Keymod modifiers = SDL_GetModState();
  uintptr_t keys = g_nMouseButtons;
  if (modifiers & KMOD_SHIFT) keys |= kMkShift;
  if (modifiers & KMOD_CTRL) keys |= kMkControl;
  return keys;
}

// Key messages name Shift, Control and Alt by their common codes; only the keyboard
// state tells the left key from the right one.
uint8_t MessageKeyOf(uint8_t virtualKey) {
  switch (virtualKey) {
    case kVkLeftShift:
    case kVkRightShift:
      return kVkShift;
    case kVkLeftControl:
    case kVkRightControl:
      return kVkControl;
    case kVkLeftMenu:
    case kVkRightMenu:
      return kVkMenu;
    default:
      return virtualKey;
  }
}

// The system lets go of the keys held as the focus goes, but the keyboard holds some of them
// through the loss (KeyboardState.h): for those no key-up was sent, as a desktop sends none.
void WithdrawKeyUpsHeldThrough(Window* window) {
  for (int key = 1; key < 256; ++key) {
    if (!IsHeldThroughFocus(uint8_t(key))) continue;
    const uintptr_t messageKey = MessageKeyOf(uint8_t(key));
    WithdrawLastMessage([window, messageKey](const Message& message) {
      return message.window == window && (message.id == kMsgKeyUp || message.id == kMsgSysKeyUp) &&
             message.wParam == messageKey;
    });
  }
}

void TranslateWindowEvent(Window* window, const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:  // the close button
      PostMessage(window, kMsgSysCommand, kScClose, 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      PostMessage(window, kMsgActivateApp, 1, 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      WithdrawKeyUpsHeldThrough(window);
      PostMessage(window, kMsgActivateApp, 0, 0);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      PostMessage(window, kMsgPaint, 0, 0);
      break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // SDL reports a move or resize only once it happened.
      PostMessage(window, kMsgEnterSizeMove, 0, 0);
      PostMessage(window, kMsgExitSizeMove, 0, 0);
      break;
    default:
      break;
  }
}

// The control characters a key press types besides its key message.
uint16_t ControlCharacterOf(uint8_t virtualKey) {
  switch (virtualKey) {
    case kVkBack:
    case kVkTab:
    case kVkReturn:
    case kVkEscape:
      return virtualKey;
    default:
      return 0;
  }
}

void TranslateKey(Window* window, const SDL_KeyboardEvent& event) {
  const uint8_t virtualKey = VirtualKeyFromSDL(event.keysym.scancode, event.keysym.sym, event.keysym.mod);
  if (virtualKey == 0) return;
  const bool down = event.state == SDL_PRESSED;
  const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
  const bool system = alt || virtualKey == kVkF10;
  intptr_t flags = 1;
  if (virtualKey == kVkRightControl || virtualKey == kVkRightMenu) flags |= kKeyExtended;
  if (alt) flags |= kKeyAltDown;
  if (!down || event.repeat) flags |= kKeyWasDown;
  if (!down) flags |= kKeyReleased;
  uint32_t id = down ? kMsgKeyDown : kMsgKeyUp;
  if (system) id = down ? kMsgSysKeyDown : kMsgSysKeyUp;
  PostMessage(window, id, MessageKeyOf(virtualKey), flags);
  // Alt+F4 closes the window, as a window manager does before the program sees the keys.
  if (down && alt && virtualKey == kVkF4 && !event.repeat) PostMessage(window, kMsgSysCommand, kScClose, 0);
  const uint16_t character = ControlCharacterOf(virtualKey);
  if (down && character != 0) PostMessage(window, system ? kMsgSysChar : kMsgChar, character, flags);
}

// The number of bytes that follow a UTF-8 lead byte, with the lead's share of the
// code point; -1 for a byte that can't start a sequence.
int FollowingBytesOf(unsigned char lead, uint32_t& bits) {
  struct Lead {
    unsigned char mask;
    unsigned char value;
    int following;
  };
  static const Lead kLeads[] = {{0x80, 0x00, 0}, {0xE0, 0xC0, 1}, {0xF0, 0xE0, 2}, {0xF8, 0xF0, 3}};
  for (const Lead& kind : kLeads) {
    if ((lead & kind.mask) == kind.value) {
      bits = lead & static_cast<unsigned char>(~kind.mask);
      return kind.following;
    }
  }
  return -1;
}

// Reads one UTF-8 sequence; false at the end or on a broken sequence.
bool NextCodePoint(const unsigned char*& text, uint32_t& codePoint) {
  if (*text == 0) return false;
  int following = FollowingBytesOf(*text, codePoint);
  if (following < 0) return false;
  for (++text; following > 0; --following, ++text) {
    if ((*text & 0xC0) != 0x80) return false;
    codePoint = (codePoint << 6) | (*text & 0x3F);
  }
  return codePoint <= 0x10FFFF;
}

void TranslateText(Window* window, const SDL_TextInputEvent& event) {
  const unsigned char* text = reinterpret_cast<const unsigned char*>(event.text);
  uint32_t codePoint = 0;
  while (NextCodePoint(text, codePoint)) {
    if (codePoint < 0x10000) {
      PostMessage(window, kMsgChar, codePoint, 1);
      continue;
    }
    codePoint -= 0x10000;
    PostMessage(window, kMsgChar, 0xD800 + (codePoint >> 10), 1);
    PostMessage(window, kMsgChar, 0xDC00 + (codePoint & 0x3FF), 1);
  }
}

struct ButtonMessages {
  uint32_t flag;
  uint32_t down;
  uint32_t up;
  uintptr_t extra;  // which extra button, in the high word of wParam
};

bool ButtonMessagesOf(uint8_t button, ButtonMessages& messages) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      messages = {kMkLeftButton, kMsgLeftButtonDown, kMsgLeftButtonUp, 0};
      return true;
    case SDL_BUTTON_RIGHT:
      messages = {kMkRightButton, kMsgRightButtonDown, kMsgRightButtonUp, 0};
      return true;
    case SDL_BUTTON_MIDDLE:
      messages = {kMkMiddleButton, kMsgMiddleButtonDown, kMsgMiddleButtonUp, 0};
      return true;
    case SDL_BUTTON_X1:
      messages = {kMkExtraButton1, kMsgExtraButtonDown, kMsgExtraButtonUp, 1};
      return true;
    case SDL_BUTTON_X2:
      messages = {kMkExtraButton2, kMsgExtraButtonDown, kMsgExtraButtonUp, 2};
      return true;
    default:
      return false;
  }
}

void TranslateButton(Window* window, const SDL_MouseButtonEvent& event) {
  ButtonMessages messages;
  if (!ButtonMessagesOf(event.button, messages)) return;
  const bool down = event.state == SDL_PRESSED;
  if (down)
    g_nMouseButtons |= messages.flag;
  else
    g_nMouseButtons &= ~messages.flag;
  PostMessage(window, down ? messages.down : messages.up, MouseKeys() | (messages.extra << 16),
              PackPoint(event.x, event.y));
}

void TranslateMotion(Window* window, const SDL_MouseMotionEvent& event) {
  PostMessage(window, kMsgSetCursor, 0, 0);
  PostMessage(window, kMsgMouseMove, MouseKeys(), PackPoint(event.x, event.y));
}

void TranslateWheel(Window* window, const SDL_MouseWheelEvent& event) {
  float steps = event.preciseY;
  if (event.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
  const int delta = static_cast<int>(std::lround(steps * 120.0f));
  if (delta == 0) return;
  int x = 0;
  int y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  PostMessage(window, kMsgMouseWheel, MouseKeys() | (static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16),
              PackPoint(x, y));
}

}  // namespace

void TranslateEvent(const SDL_Event& event) {
  TrackKeyboardState(event);
  TrackCursor(event);
  switch (event.type) {
    case SDL_QUIT:
      PostQuitMessage(0);
      return;
    case SDL_WINDOWEVENT:
      if (Window* window = FindWindow(event.window.windowID)) TranslateWindowEvent(window, event.window);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (Window* window = FindWindow(event.key.windowID)) TranslateKey(window, event.key);
      return;
    case SDL_TEXTINPUT:
      if (Window* window = FindWindow(event.text.windowID)) TranslateText(window, event.text);
      return;
    case SDL_MOUSEMOTION:
      if (Window* window = FindWindow(event.motion.windowID)) TranslateMotion(window, event.motion);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (Window* window = FindWindow(event.button.windowID)) TranslateButton(window, event.button);
      return;
    case SDL_MOUSEWHEEL:
      if (Window* window = FindWindow(event.wheel.windowID)) TranslateWheel(window, event.wheel);
      return;
    case SDL_SYSWMEVENT:
      NoteX11Event(*event.syswm.msg);
      return;
    default:
      return;
  }
}

}  // namespace Platform
