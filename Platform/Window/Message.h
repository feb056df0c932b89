#pragma once

#include <cstdint>

namespace Platform {

struct Window;

// Window messages. The numbers are the ones the engine's key and mouse tables were
// written against, so a message id, its wParam and its lParam mean what they always
// meant: key messages carry a virtual-key code in wParam, mouse messages the client
// position in lParam (x in the low word, y in the high word, both signed 16-bit).
enum MessageId : uint32_t {
  kMsgDestroy = 0x0002,
  kMsgPaint = 0x000F,
  kMsgClose = 0x0010,
  kMsgQuit = 0x0012,         // posted by PostQuitMessage or when the system asks the program to end
  kMsgActivateApp = 0x001C,  // wParam 1 when the application became active, 0 when it went inactive
  kMsgSetCursor = 0x0020,    // before every mouse move inside the window
  kMsgKeyDown = 0x0100,
  kMsgKeyUp = 0x0101,
  kMsgChar = 0x0102,  // wParam one UTF-16 unit
  kMsgSysKeyDown = 0x0104,
  kMsgSysKeyUp = 0x0105,
  kMsgSysChar = 0x0106,
  kMsgSysCommand = 0x0112,  // wParam one of the system commands below
  kMsgMouseMove = 0x0200,
  kMsgLeftButtonDown = 0x0201,
  kMsgLeftButtonUp = 0x0202,
  kMsgRightButtonDown = 0x0204,
  kMsgRightButtonUp = 0x0205,
  kMsgMiddleButtonDown = 0x0207,
  kMsgMiddleButtonUp = 0x0208,
  kMsgMouseWheel = 0x020A,       // high word of wParam: signed steps of 120 per notch, positive away from the user
  kMsgExtraButtonDown = 0x020B,  // high word of wParam: 1 or 2
  kMsgExtraButtonUp = 0x020C,
  kMsgEnterSizeMove = 0x0231,
  kMsgExitSizeMove = 0x0232,
};

enum SystemCommand : uint32_t {
  kScClose = 0xF060,
  kScScreenSave = 0xF140,
  kScMonitorPower = 0xF170,
};

// Bits of wParam of the mouse messages.
enum MouseKeyFlag : uint32_t {
  kMkLeftButton = 0x01,
  kMkRightButton = 0x02,
  kMkShift = 0x04,
  kMkControl = 0x08,
  kMkMiddleButton = 0x10,
  kMkExtraButton1 = 0x20,
  kMkExtraButton2 = 0x40,
};

// Bits of lParam of the key messages (the repeat count, 1, is in the low word).
enum KeyFlag : uint32_t {
  kKeyExtended = 1u << 24,  // the right-hand Control or Alt key
  kKeyAltDown = 1u << 29,
  kKeyWasDown = 1u << 30,
  kKeyReleased = 1u << 31,
};

// Returns the message's result; 0 unless a message says otherwise.
using WindowProcedure = intptr_t (*)(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

struct Message {
  Window* window;  // null for kMsgQuit
  uint32_t id;
  uintptr_t wParam;
  intptr_t lParam;
};

// Takes the next waiting message, first turning every pending system event into
// messages; false when none is waiting. Never blocks.
bool PeekMessage(Message& message);
// Whether a quit or a close of a window waits among the messages, first turning every
// pending system event into messages; none is taken, so they all come in order to the next
// PeekMessage. Never blocks.
bool IsCloseWaiting();
// Hands the message to its window's procedure; 0 when the window is gone.
intptr_t DispatchMessage(const Message& message);
// Runs the window's procedure at once.
intptr_t SendMessage(Window* window, uint32_t id, uintptr_t wParam, intptr_t lParam);
void PostMessage(Window* window, uint32_t id, uintptr_t wParam, intptr_t lParam);
void PostQuitMessage(int exitCode);
// What a window does with a message its procedure passes on: the close command closes
// the window and closing destroys it; every other message is ignored.
intptr_t DefaultWindowProcedure(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace Platform
