#pragma once

// The engine's display state, shared by the entry, the window procedure, the device
// code and the device resources.

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "Fulcra/Program/Engine.h"
#include "Platform/Gfx/Device.h"

struct SModeRecord {
  char m_szText[64];
  Platform::Gfx::Format m_eDisplayFormat;
  Platform::Gfx::Format m_eBackBufferFormat;  // always A8R8G8B8
  int m_nWidth;                               // -1 for the windowed entry
  int m_nHeight;
  int m_nRefreshRate;

  bool IsWindowed() const { return m_nWidth < 0; }
};

// One per (display, device type) that supports at least one format.
struct SAdapterRecord {
  char m_szName[256];
  int m_nOrdinal;
  Platform::Gfx::DeviceType m_eDeviceType;
  std::vector<SModeRecord> m_Modes;  // in ascending order of their texts
};

struct SModeChoice {
  int m_nAdapter = -1;  // index into the adapter list
  int m_nMode = -1;
  Platform::Gfx::Format m_eDepthFormat = Platform::Gfx::FMT_UNKNOWN;

  bool IsMade() const { return m_nAdapter >= 0; }
};

struct SEngineDisplay {
  Platform::Window* m_pWindow = nullptr;
  int m_nClientWidth = 0;  // the back buffer's size: it scales the mouse and the viewport
  int m_nClientHeight = 0;
  int m_nConfiguredWidth = 1024;
  bool m_bWindowed = true;
  bool m_bWideScreen = false;  // a wide display: new cameras start with the 16:9 projection
  bool m_bShowCursor = true;
  bool m_bCursorVisible = true;
  uint32_t m_nMultisample = 0;
  Platform::Gfx::PresentParameters m_PresentParameters = {};
  std::vector<SAdapterRecord> m_Adapters;
  SModeChoice m_Windowed;
  SModeChoice m_FullScreen;
  int m_nSuspendCount = 1;
  bool m_bQuit = false;
  bool m_bDeviceReady = false;
  bool m_bFrameRateInTitle = false;
  uint32_t m_nFrameCounter = 0;  // four bits
  bool m_bSizeMoveTookLock = false;
  bool m_bLowShaders = false;  // pixel shaders below 2.0
  MessageFilter m_pfnMessageFilter = nullptr;
  KeyboardHook m_pfnKeyboardHook = nullptr;
};

extern SEngineDisplay g_Display;
// Whether the window is the active one; read by the game's sound worker too.
extern std::atomic<bool> g_bAppActive;
// True exactly while the suspension count is 0; read by the loading thread too.
extern std::atomic<bool> g_bReadyToRender;
extern std::thread::id g_MainThreadId;
extern Platform::Gfx::Device* g_pDevice;
// The current language index (GetSystemLanguage), set by EngineInit.
extern int g_nLanguageIndex;

inline bool IsMainThread() { return std::this_thread::get_id() == g_MainThreadId; }

// Mode list and mode choice.
void EngineEnumerateModes();
void EngineChooseModes();
Platform::Gfx::Format FindDepthFormat(Platform::Gfx::DeviceType type, Platform::Gfx::Format displayFormat,
                                      Platform::Gfx::Format backBufferFormat);
// "%4d x %4d, %s, %3d Hz" for a full-screen mode, "Windowed, %s" for the windowed entry.
void FormatModeText(SModeRecord& mode);
const SModeRecord& ChosenMode(const SModeChoice& choice);
const SAdapterRecord& ChosenAdapter(const SModeChoice& choice);

// Device creation: the attempts in the order they are made.
struct SDeviceAttempt {
  uint32_t m_nBehaviour;
  uint32_t m_nMultisample;
};
std::vector<SDeviceAttempt> DeviceAttempts(const Platform::Gfx::Caps& caps, uint32_t multisample);
void FillPresentParameters(int width, int height, Platform::Gfx::Format backBufferFormat,
                           Platform::Gfx::Format depthFormat);

// A back buffer of that size (nothing for a size of 0 or less) through a device reset: the
// window's client area has taken it.
void ResizeBackBuffer(int width, int height);
// Shows the window the first time: once the game switched to the screen mode it opens in, or
// at its first frame when it keeps the mode it started in. A window shown once stays so.
void ShowGameWindow();
// The black picture shown while nothing is drawn.
void PaintWindowBlack();
// The system cursor over the window.
void SetCursorVisible(bool visible);
