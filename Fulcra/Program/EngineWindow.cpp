/*
 * Runs the game window and the device's lifetime around it, with shared state held in g_Display
 * and g_bAppActive. EngineWindowProc sees each message after an optional filter and keyboard hook.
 * Losing activation leaves full screen and suspends rendering; regaining it resumes rendering and
 * goes back to full screen. A size or move drag suspends rendering for its whole length, and
 * destroying the window releases the device and quits. EngineUpdate advances the clock and input
 * and sound, then pumps messages. Every device release or recreation happens inside
 * TakeLoadScreenLock and GiveBackLoadScreenLock, so the loading-screen thread never draws while
 * the device changes.
 */
#include "Fulcra/Core/Error.h"
#include "Fulcra/Input/CJoystickDX.h"
#include "Fulcra/Input/Keyboard.h"
#include "Fulcra/Program/CIdleSensor.h"
#include "Fulcra/Program/CloseRequest.h"
#include "Fulcra/Program/EngineClock.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Program/LoadScreenLock.h"
#include "Fulcra/Render/CCompiledFxLibrary.h"
#include "Fulcra/Sound/CSoundManager.h"
#include "Platform/Window/GLSurface.h"
#include "Platform/Window/Window.h"

using namespace Platform;

namespace {

// Every window created or re-centred here gets this client height; only the width comes from the
// configuration.
const int kClientHeight = 768;
// Called at the start of each pump, before any message is read; null calls nothing.
PumpHook g_pfnPumpHook = nullptr;

// On activation, ResumeRendering is repeated until g_bReadyToRender is set, and then full screen
// is entered again unless the window already is in it.
void Activate(bool active) {
  g_bAppActive = active;
  if (!active) {
    // Away from full screen through a window; coming back returns to full screen.
    if (!g_Display.m_bWindowed) {
      EngineSetWindowed(g_Display.m_bShowCursor);
      // EngineSetWindowed has just set the flag to true; putting false back keeps the chosen mode
      // as full screen, which the next activation then restores.
      g_Display.m_bWindowed = false;
    }
    SuspendRendering();
    return;
  }
  while (!g_bReadyToRender) ResumeRendering();
  // A window first shown full screen is activated already in it.
  if (!g_Display.m_bWindowed && !IsWindowFullScreen(g_Display.m_pWindow)) EngineSetFullScreen(g_Display.m_bShowCursor);
}

// Records whether this drag took the lock, so that ExitSizeMove gives back only a lock it took
// itself. The lock and the suspension both last until the drag ends.
void EnterSizeMove() {
  g_Display.m_bSizeMoveTookLock = TakeLoadScreenLock();
  SuspendRendering();
}

void ExitSizeMove() {
  int width = 0;
  int height = 0;
  GetClientSize(g_Display.m_pWindow, width, height);
  // Only this move's own suspension may be in force.
  const bool changed = width != g_Display.m_nClientWidth || height != g_Display.m_nClientHeight;
  // The back buffer is resized only when the client size differs from the size stored in
  // g_Display.
  if (g_Display.m_nSuspendCount == 1 && changed) ResizeBackBuffer(width, height);
  // The lock is given back before ResumeRendering, so the loading screen can draw again as soon as
  // rendering resumes.
  GiveBackLoadScreenLock(g_Display.m_bSizeMoveTookLock);
  g_Display.m_bSizeMoveTookLock = false;
  ResumeRendering();
}

// The device draws into the window, so it goes before the window does; without a
// window the program can only end.
void WindowDestroyed() {
  // Setting m_bQuit first makes EnginePumpMessages, EngineCreateWindowAndDevice and both mode
  // setters return at once from now on.
  g_Display.m_bQuit = true;
  NoteCloseRequested();
  SetCursorVisible(true);
  // Held while the device is released, because the loading-screen thread may be drawing with it.
  const bool took = TakeLoadScreenLock();
  if (g_pDevice) EngineReleaseDevice();
  // Cleared so that the size queries report zeros and ShowGameWindow does nothing once the window
  // is gone.
  g_Display.m_pWindow = nullptr;
  GiveBackLoadScreenLock(took);
  PostQuitMessage(0);
}

}  // namespace

bool IsAppActive() { return g_bAppActive; }

// A filter that returns 0 swallows the message before anything else sees it. The keyboard hook
// sees every other message, with lParam passed before wParam.
intptr_t EngineWindowProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (g_Display.m_pfnMessageFilter && g_Display.m_pfnMessageFilter(window, message, wParam, lParam) == 0) return 0;
  if (g_Display.m_pfnKeyboardHook) g_Display.m_pfnKeyboardHook(message, lParam, wParam);
  switch (message) {
    case kMsgDestroy:
      WindowDestroyed();
      return 0;
    case kMsgActivateApp:
      // An activation notice that matches the current state goes to the default procedure without
      // toggling anything.
      if ((wParam != 0) == g_bAppActive) break;
      Activate(wParam != 0);
      return 0;
    case kMsgPaint:
      // Until rendering is ready the window is painted black, and the default procedure still runs
      // afterwards.
      if (!g_bReadyToRender) PaintWindowBlack();
      break;
    case kMsgSetCursor:
      // The cursor is always shown while nothing renders; otherwise the display setting decides.
      SetCursorVisible(!g_bReadyToRender || g_Display.m_bShowCursor);
      break;
    case kMsgEnterSizeMove:
      EnterSizeMove();
      break;
    case kMsgExitSizeMove:
      ExitSizeMove();
      break;
    case kMsgSysKeyDown:
    case kMsgSysKeyUp:
    case kMsgSysChar:
      // System key messages never reach the default procedure.
      return 0;
    case kMsgSysCommand:
      // Screen-saver and monitor power-off commands are refused by returning 0; every other system
      // command goes on to the default procedure.
      if (wParam == kScScreenSave || wParam == kScMonitorPower) return 0;
      break;
    default:
      break;
  }
  return DefaultWindowProcedure(window, message, wParam, lParam);
}

// Returns false without reading any more messages once a quit has been seen. Otherwise it drains
// every waiting message and returns true.
bool EnginePumpMessages() {
  if (g_Display.m_bQuit) return false;
  if (g_pfnPumpHook) g_pfnPumpHook();
  RecordPump();
  Message message;
  while (PeekMessage(message)) {
    if (message.id == kMsgQuit) {
      // The quit is latched here, so every later call returns false at once.
      g_Display.m_bQuit = true;
      NoteCloseRequested();
      return false;
    }
    DispatchMessage(message);
  }
  return true;
}

void SetPumpHook(PumpHook hook) { g_pfnPumpHook = hook; }

// The clock and the input devices are brought up to date before messages are dispatched. The
// result is the pump's: false means the program should end.
bool EngineUpdate() {
  AdvanceSteppedClock();
  UpdateKeyboard();
  if (CJoystickDX::Get()) CJoystickDX::Update();
  if (g_pSoundManager) g_pSoundManager->Update();
  return EnginePumpMessages();
}

// The idle sensor is made and started only once, and the window only when none exists, so a
// repeated call reuses both. Nothing happens after a quit.
void EngineCreateWindowAndDevice() {
  if (g_Display.m_bQuit) return;
  if (!g_pIdleSensor) {
    g_pIdleSensor = new CIdleSensor;
    g_pIdleSensor->Start();
  }
  InitVideo();
  EngineEnumerateModes();
  if (!g_Display.m_pWindow) {
    g_Display.m_pWindow = CreateGameWindow("Pannato", g_Display.m_nConfiguredWidth, kClientHeight, EngineWindowProc);
    if (!g_Display.m_pWindow) {
      // The surface's creation error is reported before the fatal stop, because the fatal message
      // alone does not name the cause.
      REPORT("%s", GLSurface::GetCreateError());
      FATAL("Failed to create window");
    }
  }
  // The client size must be known before EngineChooseModes runs.
  GetClientSize(g_Display.m_pWindow, g_Display.m_nClientWidth, g_Display.m_nClientHeight);
  EngineChooseModes();
  EngineCreateDevice();
  // The library's constructor registers it as the instance LoadCompiledFx uses, so the pointer is
  // not kept here.
  new CCompiledFxLibrary;
  g_Display.m_bDeviceReady = true;
}

namespace {

// The device is released and created again so the new mode and cursor flags take effect; any
// nonzero showCursor shows the cursor.
void RecreateDevice(bool windowed, int showCursor) {
  EngineReleaseDevice();
  g_Display.m_bWindowed = windowed;
  g_Display.m_bShowCursor = showCursor != 0;
  EngineCreateDevice();
}

}  // namespace

void GetWindowClientSize(int& width, int& height) {
  // Both sizes stay 0 while no window exists.
  width = height = 0;
  if (g_Display.m_pWindow) GetClientSize(g_Display.m_pWindow, width, height);
}

void GetDesktopSize(int& width, int& height) {
  width = height = 0;
  if (g_Display.m_pWindow) GetScreenSize(g_Display.m_pWindow, width, height);
}

int GetConfiguredWindowWidth() { return g_Display.m_nConfiguredWidth; }

bool IsEngineWindowed() { return g_Display.m_bWindowed; }

void SetWideScreenDisplay(bool wide) { g_Display.m_bWideScreen = wide; }

bool IsWideScreenDisplay() { return g_Display.m_bWideScreen; }

void EngineSetFullScreen(int showCursor) {
  if (g_Display.m_bQuit) return;
  const bool took = TakeLoadScreenLock();
  RecreateDevice(false, showCursor);
  GiveBackLoadScreenLock(took);
}

// Does nothing without a windowed mode for the desktop's format. Otherwise the device is recreated
// twice: once to leave full screen, and once after the window has been centred and sized, so that
// the device matches the new client size.
void EngineSetWindowed(int showCursor) {
  if (g_Display.m_bQuit) return;
  if (!g_Display.m_Windowed.IsMade()) {
    ASSERT(false, "No windowed mode for the desktop's format: staying in full screen");
    return;
  }
  const bool took = TakeLoadScreenLock();
  RecreateDevice(true, showCursor);
  int screenWidth = 0;
  int screenHeight = 0;
  GetScreenSize(g_Display.m_pWindow, screenWidth, screenHeight);
  // The window is centred on the screen. For example, on a 1920 by 1080 screen with a configured
  // width of 1024, x = (1920 − 1024) / 2 = 448 and y = (1080 − 768) / 2 = 156.
  MoveWindow(g_Display.m_pWindow, (screenWidth - g_Display.m_nConfiguredWidth) / 2, (screenHeight - kClientHeight) / 2,
             g_Display.m_nConfiguredWidth, kClientHeight);
  GetClientSize(g_Display.m_pWindow, g_Display.m_nClientWidth, g_Display.m_nClientHeight);
  RecreateDevice(true, showCursor);
  ShowGameWindow();
  GiveBackLoadScreenLock(took);
}

void ShowGameWindow() {
  if (g_Display.m_pWindow && !IsWindowShown(g_Display.m_pWindow)) ShowWindow(g_Display.m_pWindow);
}
