/*
 * Brings up and tears down the engine's shared services around the device. EngineInit sets the
 * language, the frame timer with a restarted clock, the keyboard and its window hook, the
 * joystick, the asset cache, the default matrices and states, the lighting and the sound.
 * EngineDeinit releases most of them again. EngineShutdown marks the quit, stops the idle sensor,
 * then releases the device, its resource list and the window before shutting down video.
 */
#include "Fulcra/Core/CAssetCache.h"
#include "Fulcra/Input/CJoystickDX.h"
#include "Fulcra/Input/Keyboard.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/CIdleSensor.h"
#include "Fulcra/Program/EngineClock.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Program/SystemLanguage.h"
#include "Fulcra/Render/CCompiledFxLibrary.h"
#include "Fulcra/Render/CResource.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/ShaderLighting.h"
#include "Fulcra/Sound/dsutil.h"
#include "Fulcra/World/AnimEventRing.h"
#include "Platform/Window/DisplayModes.h"
#include "Platform/Window/Window.h"

int g_nLanguageIndex = 1;

namespace {

void ResetFrameTimer() {
  // An existing timer is kept, and RestartEngineClock resets it.
  if (!g_pFrameTimer) g_pFrameTimer = new CFrameTimer;
  RestartEngineClock();
}

// The sensor calls into other parts; it stops before any of them goes.
void StopIdleSensor() {
  if (!g_pIdleSensor) return;
  g_pIdleSensor->Stop();
  delete g_pIdleSensor;
  g_pIdleSensor = nullptr;
}

}  // namespace

void EngineInit() {
  g_nLanguageIndex = GetSystemLanguage();
  ResetFrameTimer();
  InitKeyboard();
  g_Display.m_pfnKeyboardHook = KeyboardWindowHook;
  CJoystickDX::Create();
  // An asset cache already set as the global one is kept.
  if (!CAssetCache::Get()) CAssetCache::SetGlobal(new CAssetCache);
  MatrixDefaults();
  EngineDefaultStates();
  ResetShaderLighting();
  StartDirectSound();
}

// Samples a sound manager still holds keep their buffers: each holds its own reference
// to the sound device.
void EngineDeinit() {
  ReleaseDirectSound();
  ReleaseDefaultStates();
  CJoystickDX::Destroy();
  AnimEventRing::Destroy();
  delete CAssetCache::Get();
  CAssetCache::SetGlobal(nullptr);
  g_Display.m_pfnKeyboardHook = nullptr;
  delete g_pFrameTimer;
  g_pFrameTimer = nullptr;
}

void EngineShutdown() {
  g_Display.m_bQuit = true;
  StopIdleSensor();
  // Suspended before the release, so the release's own suspend and resume pair nests inside this
  // one, and rendering stays suspended once the device is gone.
  SuspendRendering();
  EngineReleaseDevice();
  delete CCompiledFxLibrary::Get();
  DestroyDeviceResourceList();
  g_Display.m_Adapters.clear();
  if (g_Display.m_pWindow) Platform::DestroyWindow(g_Display.m_pWindow);
  g_Display.m_pWindow = nullptr;
  Platform::ShutdownVideo();
}
