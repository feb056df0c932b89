/*
 * Drives a real game window through the Platform message layer. Each test pushes synthetic SDL
 * events, pumps them with PeekMessage and DispatchMessage, then checks the messages that the
 * procedure Record logged in g_received. The fixture creates a 1024x768 window, drains its
 * creation messages and clears the log, so each test sees only its own messages. Every pushed
 * event carries the window's SDL id. Tests that end with the window destroyed set m_pWindow to
 * null, so TearDown never gets the destroyed pointer.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

#include "Platform/Window/Cursor.h"
#include "Platform/Window/GLSurface.h"
#include "Platform/Window/VirtualKeys.h"
#include "Platform/Window/Window.h"

using namespace Platform;

namespace {

// Global because the procedure is a plain function with no context argument; SetUp clears it for
// each test.
std::vector<Message> g_received;

// Forwarding to DefaultWindowProcedure keeps the default handling running, and that handling is
// what these tests expect to close the window.
intptr_t Record(Window* window, uint32_t id, uintptr_t wParam, intptr_t lParam) {
  g_received.push_back(Message{window, id, wParam, lParam});
  return DefaultWindowProcedure(window, id, wParam, lParam);
}

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    m_pWindow = CreateGameWindow("Pannato", 1024, 768, Record);
    // On failure the assertion also prints GLSurface's reason for the failed creation.
    ASSERT_NE(m_pWindow, nullptr) << GLSurface::GetCreateError();
    m_nWindowId = SDL_GetWindowID(GetWindowSurface(m_pWindow)->GetWindow());
    // Dispatching before the clear removes the messages that creation left waiting.
    Dispatch();
    g_received.clear();
  }
  void TearDown() override { DestroyWindow(m_pWindow); }

  // Every waiting message goes to the procedure; kMsgQuit is counted.
  void Dispatch() {
    Message message;
    while (PeekMessage(message)) {
      // kMsgQuit is never given to DispatchMessage, so it never reaches Record or g_received; it
      // shows up only in m_nQuits.
      if (message.id == kMsgQuit)
        ++m_nQuits;
      else
        DispatchMessage(message);
    }
  }

  std::vector<uint32_t> ReceivedIds() const {
    std::vector<uint32_t> ids;
    for (const Message& message : g_received) ids.push_back(message.id);
    return ids;
  }

  void PushKey(bool down, SDL_Scancode scancode, SDL_Keycode keycode, uint16_t modifiers, bool repeat = false) {
    // Zero-initialising leaves every field that is not set here, such as the timestamp, at 0.
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = m_nWindowId;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = keycode;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
  }

  void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = m_nWindowId;
    event.window.event = id;
    SDL_PushEvent(&event);
  }

  Window* m_pWindow = nullptr;
  uint32_t m_nWindowId = 0;
  int m_nQuits = 0;
};

// Takes bits 16 to 31: 0xFF100000 gives 0xFF10, which read as int16_t is -240.
uint32_t HighWord(uintptr_t value) { return static_cast<uint32_t>(value >> 16) & 0xFFFF; }

}  // namespace

TEST_F(WindowTest, HasItsSizeAndTitleAndShowsAsTheActiveWindow) {
  int width = 0;
  int height = 0;
  GetClientSize(m_pWindow, width, height);
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 768);
  EXPECT_STREQ(GetWindowTitle(m_pWindow), "Pannato");
  SetWindowTitle(m_pWindow, "60.00 fps");
  EXPECT_STREQ(GetWindowTitle(m_pWindow), "60.00 fps");
  // Showing the window must end with an activation message whose wParam of 1 marks the window as
  // active.
  ShowWindow(m_pWindow);
  Dispatch();
  ASSERT_FALSE(g_received.empty());
  EXPECT_EQ(g_received.back().id, kMsgActivateApp);
  EXPECT_EQ(g_received.back().wParam, 1u);
}

TEST_F(WindowTest, KeysCarryVirtualKeyCodes) {
  PushKey(true, SDL_SCANCODE_A, SDLK_a, KMOD_NONE);
  PushKey(true, SDL_SCANCODE_A, SDLK_a, KMOD_NONE, true);
  PushKey(false, SDL_SCANCODE_A, SDLK_a, KMOD_NONE);
  PushKey(true, SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL);
  PushKey(true, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE);
  Dispatch();
  // Only Return yields a character message (13), because no text-input event is pushed for A.
  const std::vector<uint32_t> ids = {kMsgKeyDown, kMsgKeyDown, kMsgKeyUp, kMsgKeyDown, kMsgKeyDown, kMsgChar};
  ASSERT_EQ(ReceivedIds(), ids);
  EXPECT_EQ(g_received[0].wParam, 'A');
  // A fresh press of A carries exactly 1, with none of the flag bits set.
  EXPECT_EQ(g_received[0].lParam, 1);
  EXPECT_EQ(g_received[1].lParam & kKeyWasDown, kKeyWasDown);
  // Both flags must be set on the release; the cast keeps only the low 32 bits of lParam for the
  // comparison.
  EXPECT_EQ(static_cast<uint32_t>(g_received[2].lParam) & (kKeyWasDown | kKeyReleased), kKeyWasDown | kKeyReleased);
  // Right Ctrl comes as the generic control code, and the extended flag tells it apart.
  EXPECT_EQ(g_received[3].wParam, kVkControl);
  EXPECT_EQ(g_received[3].lParam & kKeyExtended, kKeyExtended);
  EXPECT_EQ(g_received[5].wParam, 13u);
}

TEST_F(WindowTest, AltKeysAreSystemKeysAndAltF4ClosesTheWindow) {
  PushKey(true, SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT);
  Dispatch();
  // One Alt+F4 press runs the whole chain through to destruction inside a single Dispatch.
  const std::vector<uint32_t> ids = {kMsgSysKeyDown, kMsgSysCommand, kMsgClose, kMsgDestroy};
  EXPECT_EQ(ReceivedIds(), ids);
  EXPECT_EQ(g_received[0].wParam, 115u);
  EXPECT_EQ(g_received[0].lParam & kKeyAltDown, kKeyAltDown);
  EXPECT_EQ(g_received[1].wParam, kScClose);
  m_pWindow = nullptr;
}

TEST_F(WindowTest, TheCloseButtonDestroysTheWindow) {
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  Dispatch();
  const std::vector<uint32_t> ids = {kMsgSysCommand, kMsgClose, kMsgDestroy};
  EXPECT_EQ(ReceivedIds(), ids);
  m_pWindow = nullptr;
}

TEST_F(WindowTest, TypedTextArrivesAsUtf16Units) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.windowID = m_nWindowId;
  // The existing note names the characters; the bytes are their UTF-8 encoding.
  strcpy(event.text.text, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");  // a, e acute, euro sign, a face
  SDL_PushEvent(&event);
  Dispatch();
  std::vector<uintptr_t> units;
  for (const Message& message : g_received) {
    EXPECT_EQ(message.id, kMsgChar);
    units.push_back(message.wParam);
  }
  // One message per UTF-16 unit: the last character lies above 0xFFFF, so it arrives as a
  // surrogate pair of two messages.
  const std::vector<uintptr_t> expected = {0x61, 0xE9, 0x20AC, 0xD83D, 0xDE00};
  EXPECT_EQ(units, expected);
}

TEST_F(WindowTest, MouseMessagesCarryClientPixelsButtonsAndWheelSteps) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  // In field order, the brace list sets the left button, pressed, one click, at x 5 and y 6.
  event.button = SDL_MouseButtonEvent{SDL_MOUSEBUTTONDOWN, 0, m_nWindowId, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, 5, 6};
  SDL_PushEvent(&event);
  event = SDL_Event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = m_nWindowId;
  event.motion.x = 1000;
  event.motion.y = 700;
  SDL_PushEvent(&event);
  event = SDL_Event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = m_nWindowId;
  event.wheel.y = -2;
  event.wheel.preciseY = -2.0f;
  SDL_PushEvent(&event);
  Dispatch();
  // A cursor message follows the button press, and it comes before the motion's move message.
  const std::vector<uint32_t> ids = {kMsgLeftButtonDown, kMsgSetCursor, kMsgMouseMove, kMsgMouseWheel};
  ASSERT_EQ(ReceivedIds(), ids);
  // The client position is packed as y in the high word and x in the low one: (6 << 16) | 5 is
  // 393221.
  EXPECT_EQ(g_received[0].lParam, (6 << 16) | 5);
  EXPECT_EQ(g_received[0].wParam & kMkLeftButton, kMkLeftButton);
  EXPECT_EQ(g_received[2].lParam & 0xFFFF, 1000);
  EXPECT_EQ((g_received[2].lParam >> 16) & 0xFFFF, 700);
  // A wheel y of -2 becomes -240 in wParam's high word, which is 120 per step.
  EXPECT_EQ(static_cast<int16_t>(HighWord(g_received[3].wParam)), -240);
}

// The pointer follows the mouse events taken from the queue, pushed ones too; a position
// put by the program holds once its own move has come through.
TEST_F(WindowTest, ThePointerIsInDesktopPixelsAndFollowsTheMouse) {
  // With the client origin at (200, 100), the client point (30, 40) is expected at (230, 140) on
  // the desktop.
  MoveWindow(m_pWindow, 200, 100, 1024, 768);
  const auto pushMotion = [this](uint32_t windowId, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
  };
  const auto expectPointer = [](int desktopX, int desktopY) {
    int x = 0;
    int y = 0;
    GetCursorPos(x, y);
    EXPECT_EQ(x, desktopX);
    EXPECT_EQ(y, desktopY);
  };
  pushMotion(m_nWindowId, 30, 40);
  Dispatch();
  expectPointer(230, 140);
  // A motion for a window id that matches no window leaves the pointer where it was.
  pushMotion(m_nWindowId + 1000, 1, 1);  // no window of ours
  Dispatch();
  expectPointer(230, 140);

  // The new position reads back at once, and the warp's own motion, pumped afterwards, must not
  // move it.
  SetCursorPos(700, 500);
  expectPointer(700, 500);
  Dispatch();
  expectPointer(700, 500);
  int x = 700;
  int y = 500;
  ScreenToClient(m_pWindow, x, y);
  // 700 - 200 and 500 - 100 give the client point (500, 400).
  EXPECT_EQ(x, 500);
  EXPECT_EQ(y, 400);
}

// Both edges of the client area are inside; leaving the window puts the pointer outside
// until it enters again or moves.
TEST_F(WindowTest, ThePointerIsInTheWindowBetweenItsEdgesUntilItLeaves) {
  const auto pushMotion = [this](int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = m_nWindowId;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
    Dispatch();
  };
  struct SPointCase {
    int x;
    int y;
    bool inside;
  };
  // Both 0 and 1024 (and 768 for y) count as inside, so the inside range is one pixel wider than
  // the client size; -1 and 1025 are outside.
  const SPointCase kCases[] = {{-1, 10, false}, {0, 10, true},   {1024, 10, true}, {1025, 10, false},
                               {10, -1, false}, {10, 768, true}, {10, 769, false}, {0, 0, true}};
  for (const SPointCase& c : kCases) {
    pushMotion(c.x, c.y);
    EXPECT_EQ(IsMouseInWindow(m_pWindow), c.inside) << c.x << ", " << c.y;
  }
  PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  Dispatch();
  EXPECT_FALSE(IsMouseInWindow(m_pWindow));
  PushWindowEvent(SDL_WINDOWEVENT_ENTER);
  Dispatch();
  EXPECT_TRUE(IsMouseInWindow(m_pWindow));
  PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  // A leave followed by a motion puts the pointer back inside without any enter event.
  pushMotion(512, 384);
  EXPECT_TRUE(IsMouseInWindow(m_pWindow));
  EXPECT_FALSE(IsMouseInWindow(nullptr));
}

TEST_F(WindowTest, FocusPaintMovesAndQuit) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  PushWindowEvent(SDL_WINDOWEVENT_MOVED);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Dispatch();
  // Losing focus gives wParam 0 and gaining it gives 1; a move is reported as an enter/exit
  // size-move pair. The quit is counted, not dispatched.
  const std::vector<uint32_t> ids = {kMsgActivateApp, kMsgActivateApp, kMsgPaint, kMsgEnterSizeMove, kMsgExitSizeMove};
  ASSERT_EQ(ReceivedIds(), ids);
  EXPECT_EQ(g_received[0].wParam, 0u);
  EXPECT_EQ(g_received[1].wParam, 1u);
  EXPECT_EQ(m_nQuits, 1);
}

// A quit, the close button or Alt+F4 is seen waiting, behind other messages too; looking takes
// nothing, so every message still comes in order.
TEST_F(WindowTest, ACloseIsSeenWaitingAndLeftInItsPlace) {
  EXPECT_FALSE(IsCloseWaiting());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(IsCloseWaiting());
  Dispatch();
  EXPECT_EQ(m_nQuits, 1);
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  // A waiting paint is not a close; only a quit, the close button or Alt+F4 counts.
  EXPECT_FALSE(IsCloseWaiting());
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_TRUE(IsCloseWaiting());
  Dispatch();
  // The paint comes first, showing that IsCloseWaiting left the close behind it in the queue.
  const std::vector<uint32_t> closed = {kMsgPaint, kMsgSysCommand, kMsgClose, kMsgDestroy};
  EXPECT_EQ(ReceivedIds(), closed);
  m_pWindow = nullptr;
}

TEST_F(WindowTest, AltF4IsSeenWaiting) {
  PushKey(true, SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT);
  EXPECT_TRUE(IsCloseWaiting());
  Dispatch();
  m_pWindow = nullptr;
}

// The offscreen display offers exactly one display with one 1024x768 mode; mode index 1 must fail.
TEST_F(WindowTest, TheOffscreenDisplayOffersAUsableMode) {
  ASSERT_EQ(GetDisplayCount(), 1);
  DisplayMode desktop{};
  ASSERT_TRUE(GetDesktopMode(0, desktop));
  EXPECT_EQ(desktop.width, 1024);
  EXPECT_EQ(desktop.height, 768);
  EXPECT_EQ(desktop.format, kDisplayFormatX8R8G8B8);
  ASSERT_EQ(GetDisplayModeCount(0), 1);
  DisplayMode mode{};
  ASSERT_TRUE(GetDisplayMode(0, 0, mode));
  EXPECT_EQ(mode.width, 1024);
  EXPECT_FALSE(GetDisplayMode(0, 1, mode));
}
