/*
 * Creates, resets and releases the graphics device for the chosen display mode, and runs each
 * frame's begin and present. Creation walks a list of behaviour and multisample attempts in
 * rounds, and gives up fatally after the last round. Every device change sits inside a counted
 * suspension: the first suspend pauses the clock and blanks the window, and the last resume marks
 * rendering ready again. A frame that begins keeps the device locked on its thread until
 * EnginePresentFrame unlocks it. A lost device found at present is reset on the main thread.
 */
#include <algorithm>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/ContentBudget.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/EngineClock.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Program/LoadScreenLock.h"
#include "Fulcra/Render/CResource.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/ScreenFrame.h"
#include "Platform/System/Thread.h"
#include "Platform/Window/GLSurface.h"
#include "Platform/Window/Window.h"

using namespace Platform::Gfx;

Device* g_pDevice = nullptr;
std::atomic<bool> g_bReadyToRender{false};

namespace {

// Device creation that keeps failing gives up after this many rounds (about two seconds).
const int kCreationRounds = 20;
// The pause between creation rounds, which makes 20 rounds about two seconds. It is also the wait
// step while the device is lost and while waiting for rendering to be ready.
const uint32_t kRetryMs = 100;

// The thread that began a frame holds the device for the whole frame.
thread_local bool t_bFrameHeld = false;

// Text for the fatal creation message; any result not listed reads "unknown error".
const char* ResultText(Result result) {
  switch (result) {
    case Result::DriverInternalError:
      return "internal driver error";
    case Result::DeviceLost:
      return "device lost";
    case Result::NotAvailable:
      return "not available";
    case Result::InvalidCall:
      return "invalid call";
    case Result::OutOfMemory:
      return "out of memory";
    default:
      return "unknown error";
  }
}

// Tries every attempt in order and writes each attempt's sample count into the present parameters
// before the call. It returns at the first Ok, otherwise the last attempt's failure, or
// NotAvailable when the list is empty.
Result CreateDeviceRound(DeviceType type) {
  Caps caps = {};
  GetDeviceCaps(type, &caps);
  Result result = Result::NotAvailable;
  for (const SDeviceAttempt& attempt : DeviceAttempts(caps, g_Display.m_nMultisample)) {
    g_Display.m_PresentParameters.m_nMultiSampleType = attempt.m_nMultisample;
    result = CreateDevice(type, attempt.m_nBehaviour, &g_Display.m_PresentParameters, &g_pDevice);
    if (result == Result::Ok) return result;
  }
  return result;
}

// A DriverInternalError ends the rounds at once. Any other failure sleeps 100 ms and tries again,
// and a failure after the 20th round is fatal.
void CreateDeviceWithFallbacks(DeviceType type) {
  Result result = Result::NotAvailable;
  for (int round = 0; round < kCreationRounds; ++round) {
    result = CreateDeviceRound(type);
    if (result == Result::Ok || result == Result::DriverInternalError) break;
    Platform::SleepMs(kRetryMs);
  }
  if (result != Result::Ok) FATAL("Failed to create the graphics device: %s", ResultText(result));
}

// Set again at every frame begin, so each frame starts from these states whatever the previous
// frame left behind.
void ApplyDefaultFrameStates() {
  g_pDevice->SetRenderState(RS_CULLMODE, CULL_NONE);
  g_pDevice->SetRenderState(RS_ZENABLE, ZB_TRUE);
  g_pDevice->SetRenderState(RS_ZFUNC, CMP_GREATEREQUAL);
  g_pDevice->SetRenderState(RS_CLIPPING, 1);
  g_pDevice->SetRenderState(RS_ALPHABLENDENABLE, 1);
  g_pDevice->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
  g_pDevice->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
  g_pDevice->SetSamplerState(0, SAMP_MINFILTER, TEXF_LINEAR);
  g_pDevice->SetSamplerState(0, SAMP_MAGFILTER, TEXF_LINEAR);
}

// Waits, pumping messages, until rendering is ready again; false when the program quits.
bool WaitUntilReady() {
  // Paused first, so the time spent waiting never counts as frame time.
  PauseClock();
  while (!g_bReadyToRender) {
    if (!EngineUpdate()) break;
    Platform::SleepMs(kRetryMs);
  }
  // One more pump after rendering is ready. If it reports the quit, the wait returns false and
  // leaves the clock paused.
  if (!EngineUpdate()) {
    Platform::SleepMs(kRetryMs);
    return false;
  }
  ResumeClock();
  return true;
}

void ReleaseFrame() {
  // The unlock happens only when this thread's own frame holds the device, so a present on another
  // thread, or one without a begun frame, leaves the lock alone.
  if (!t_bFrameHeld) return;
  t_bFrameHeld = false;
  g_pDevice->Unlock();
}

void ShowFrameRate() {
  if (!g_Display.m_bFrameRateInTitle || g_LoadScreenLock.m_bScreenExists || !g_Display.m_pWindow) return;
  // The counter wraps at 16, so the title changes every 16th frame. A step of 0.02 s reads "50.00
  // fps". The 0.00001 floor keeps the division finite when there is no timer or the step is 0.
  g_Display.m_nFrameCounter = (g_Display.m_nFrameCounter + 1) & 15;
  if (g_Display.m_nFrameCounter != 0) return;
  char title[64];
  SCharBuf(title).Format("%0.2f fps", 1.0f / std::max(g_pFrameTimer ? g_pFrameTimer->GetStep() : 0.0f, 0.00001f));
  Platform::SetWindowTitle(g_Display.m_pWindow, title);
}

// The window's drawable may differ from the back buffer asked for (a full-screen request the
// window manager did not honour, a window resized under the program): the back buffer, the
// screen frame and the mouse follow what the window really shows.
void FollowDrawableSize() {
  if (!g_Display.m_pWindow || !g_pDevice) return;
  int width = 0;
  int height = 0;
  Platform::GetWindowSurface(g_Display.m_pWindow)->GetDrawableSize(&width, &height);
  if (width == g_Display.m_nClientWidth && height == g_Display.m_nClientHeight) return;
  // The stored client size is what the back buffer was last given, so a difference here costs a
  // device reset.
  ResizeBackBuffer(width, height);
}

}  // namespace

// With vertex shaders of 2.0 or above and a multisample of 4, each of the four behaviours tries 4,
// 3 and 2 samples and then none, which makes 16 attempts. Below 2.0 only software processing is
// tried. A multisample of 0 or 1 gives one attempt per behaviour.
std::vector<SDeviceAttempt> DeviceAttempts(const Caps& caps, uint32_t multisample) {
  std::vector<uint32_t> behaviours = {CREATE_HARDWARE_VERTEXPROCESSING | CREATE_PUREDEVICE,
                                      CREATE_HARDWARE_VERTEXPROCESSING, CREATE_MIXED_VERTEXPROCESSING,
                                      CREATE_SOFTWARE_VERTEXPROCESSING};
  if (caps.m_nVertexShaderVersion < VertexShaderVersion(2, 0)) behaviours = {CREATE_SOFTWARE_VERTEXPROCESSING};
  std::vector<SDeviceAttempt> attempts;
  for (const uint32_t behaviour : behaviours) {
    // One and zero samples both mean none, which is tried once.
    for (uint32_t samples = multisample; samples >= 2; --samples) {
      attempts.push_back({behaviour | CREATE_MULTITHREADED, samples});
    }
    attempts.push_back({behaviour | CREATE_MULTITHREADED, MULTISAMPLE_NONE});
  }
  return attempts;
}

void FillPresentParameters(int width, int height, Format backBufferFormat, Format depthFormat) {
  PresentParameters& parameters = g_Display.m_PresentParameters;
  parameters = {};
  // A width or height of 0 or less gets a 32 x 32 back buffer, never an empty one.
  const bool empty = width <= 0 || height <= 0;
  parameters.m_nBackBufferWidth = empty ? 32 : static_cast<uint32_t>(width);
  parameters.m_nBackBufferHeight = empty ? 32 : static_cast<uint32_t>(height);
  parameters.m_eBackBufferFormat = backBufferFormat;
  parameters.m_nBackBufferCount = 1;
  parameters.m_nMultiSampleType = MULTISAMPLE_NONE;
  parameters.m_nMultiSampleQuality = 0;
  parameters.m_nSwapEffect = SWAPEFFECT_DISCARD;
  parameters.m_pDeviceWindow = g_Display.m_pWindow ? Platform::GetWindowSurface(g_Display.m_pWindow) : nullptr;
  parameters.m_bWindowed = g_Display.m_bWindowed;
  parameters.m_bEnableAutoDepthStencil = true;
  parameters.m_eAutoDepthStencilFormat = depthFormat;
  parameters.m_nFlags = PRESENTFLAG_DISCARD_DEPTHSTENCIL;
  parameters.m_nFullScreenRefreshRate = 0;
  parameters.m_nPresentationInterval = PRESENT_INTERVAL_IMMEDIATE;
}

void SetCursorVisible(bool visible) {
  // Remembering the current visibility means the platform is called only when it changes.
  if (visible == g_Display.m_bCursorVisible) return;
  Platform::ShowCursor(visible);
  g_Display.m_bCursorVisible = visible;
}

void PaintWindowBlack() {
  if (g_Display.m_pWindow) PaintSurfaceBlack(Platform::GetWindowSurface(g_Display.m_pWindow));
}

// Every call pauses the clock, but only the step from 0 to 1 clears readiness and paints the
// window black. The count starts at 1, so rendering is suspended until the first resume.
void SuspendRendering() {
  PauseClock();
  if (++g_Display.m_nSuspendCount != 1) return;
  g_bReadyToRender = false;
  PaintWindowBlack();
}

void ResumeRendering() {
  // The count never stays below 0: a resume at count 0 sets it back to 0 and still marks rendering
  // ready.
  if (--g_Display.m_nSuspendCount > 0) return;
  g_Display.m_nSuspendCount = 0;
  g_bReadyToRender = true;
  ResumeClock();
}

// Runs inside its own suspension. The windowed mode entry has a width of -1, so the windowed case
// takes the window's client size instead of the mode's size.
void EngineCreateDevice() {
  SuspendRendering();
  SetCursorVisible(g_Display.m_bShowCursor);
  const SModeChoice& choice = g_Display.m_bWindowed ? g_Display.m_Windowed : g_Display.m_FullScreen;
  const SModeRecord& mode = ChosenMode(choice);
  const SAdapterRecord& adapter = ChosenAdapter(choice);
  int width = mode.m_nWidth;
  int height = mode.m_nHeight;
  if (g_Display.m_bWindowed) {
    Platform::SetWindowWindowed(g_Display.m_pWindow);
    Platform::GetClientSize(g_Display.m_pWindow, width, height);
  } else {
    Platform::SetWindowFullScreen(g_Display.m_pWindow, adapter.m_nOrdinal,
                                  Platform::DisplayMode{width, height, mode.m_nRefreshRate, mode.m_eDisplayFormat});
    Platform::ShowWindow(g_Display.m_pWindow);
  }
  const Format depth = FindDepthFormat(adapter.m_eDeviceType, mode.m_eDisplayFormat, mode.m_eBackBufferFormat);
  FillPresentParameters(width, height, mode.m_eBackBufferFormat, depth);
  // Taken from the present parameters, so a client area of 0 or less is recorded as 32 x 32.
  g_Display.m_nClientWidth = static_cast<int>(g_Display.m_PresentParameters.m_nBackBufferWidth);
  g_Display.m_nClientHeight = static_cast<int>(g_Display.m_PresentParameters.m_nBackBufferHeight);
  CreateDeviceWithFallbacks(adapter.m_eDeviceType);
  Caps caps = {};
  g_pDevice->GetDeviceCaps(&caps);
  g_Display.m_bLowShaders = caps.m_nPixelShaderVersion < PixelShaderVersion(2, 0);
  // The largest picture side becomes the smaller of the device's maximum texture width and height.
  SetLargestPictureSide(std::min(caps.m_nMaxTextureWidth, caps.m_nMaxTextureHeight));
  RestoreAllDeviceResources();
  ResumeRendering();
}

void EngineReleaseDevice() {
  SuspendRendering();
  // The resources that depend on the device go before the device itself is released.
  ReleaseAllDeviceResources();
  if (g_pDevice) g_pDevice->Release();
  g_pDevice = nullptr;
  ResumeRendering();
}

void EngineResetDevice() {
  if (!g_pDevice) return;
  // The loading screen's lock is held across the whole reset. Whether this call took it is handed
  // back to GiveBackLoadScreenLock.
  const bool took = TakeLoadScreenLock();
  while (g_pDevice->TestCooperativeLevel() == Result::DeviceLost) Platform::SleepMs(kRetryMs);
  SuspendRendering();
  ReleaseAllDeviceResources();
  g_pDevice->Reset(&g_Display.m_PresentParameters);
  RestoreAllDeviceResources();
  // The reset left the device without shaders, declaration or textures: whatever the state
  // cache remembers giving it has to be given again.
  MarkAllStatesDirty();
  // The viewport after the reset covers the whole back buffer.
  g_pDevice->SetViewport(Viewport{0, 0, static_cast<uint32_t>(g_Display.m_nClientWidth),
                                  static_cast<uint32_t>(g_Display.m_nClientHeight), 0.0f, 1.0f});
  ResumeRendering();
  GiveBackLoadScreenLock(took);
}

void ResizeBackBuffer(int width, int height) {
  // Sizes of 0 or less are ignored, leaving the back buffer and the stored client size as they
  // were.
  if (width <= 0 || height <= 0) return;
  g_Display.m_nClientWidth = width;
  g_Display.m_nClientHeight = height;
  g_Display.m_PresentParameters.m_nBackBufferWidth = static_cast<uint32_t>(width);
  g_Display.m_PresentParameters.m_nBackBufferHeight = static_cast<uint32_t>(height);
  EngineResetDevice();
}

bool EngineBeginFrame() {
  // Only the main thread shows the window, waits for readiness and follows the drawable size.
  // Another thread goes straight on to lock the device, whether or not rendering is ready.
  if (IsMainThread()) ShowGameWindow();
  if (!g_bReadyToRender && IsMainThread() && !WaitUntilReady()) return false;
  if (IsMainThread()) FollowDrawableSize();
  if (!g_pDevice) return false;
  g_pDevice->Lock();
  const bool begun = g_pDevice->BeginScene() == Result::Ok;
  // A frame that begins resumes the clock; this is how the loading thread resumes it.
  if (begun) ResumeClock();
  // The whole back buffer is cleared, the bars around the frame included; drawing starts in
  // the frame.
  SetViewportToBackBuffer();
  g_pDevice->Clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0, 0.0f, 0);
  SetDrawBeyondFrame(false);
  ApplyDefaultFrameStates();
  // A begun frame keeps the device locked until EnginePresentFrame. A scene that failed to begin
  // gives the device back at once.
  if (begun) {
    t_bFrameHeld = true;
  } else {
    g_pDevice->Unlock();
  }
  return begun;
}

void EnginePresentFrame() {
  if (!g_pDevice) return;
  g_pDevice->EndScene();
  Result result = Result::Ok;
  // While rendering is suspended the scene is ended but nothing is presented, and the result stays
  // Ok.
  if (g_bReadyToRender) result = g_pDevice->Present();
  // Given back before a reset: the reset takes the loading screen's lock, which the
  // loading thread holds while it waits for the device.
  ReleaseFrame();
  // Only the main thread resets after a lost device or a driver error at present.
  if ((result == Result::DeviceLost || result == Result::DriverInternalError) && IsMainThread()) {
    EngineResetDevice();
  }
  ShowFrameRate();
}
