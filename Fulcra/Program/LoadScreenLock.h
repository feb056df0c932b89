#pragma once

#include <atomic>

#include "Platform/System/Lock.h"

// The loading screen draws with the device on its own thread while the main thread
// loads. It draws a frame only inside this lock (trying, never waiting), and the main
// thread holds the lock around every device release, creation, reset, mode switch and
// window move, so the device never changes under a frame.
struct SLoadScreenLock {
  Platform::Lock m_Section;
  // Set by the loading-screen driver while a loading screen exists.
  std::atomic<bool> m_bScreenExists{false};
  // Set while the main thread holds the lock; a loading thread that got in meanwhile
  // leaves at once.
  std::atomic<bool> m_bMainThreadHolds{false};
  std::atomic<bool> m_bDrawnSinceLock{false};
};

extern SLoadScreenLock g_LoadScreenLock;

// Each does nothing while no loading screen exists.
void LockLoadScreen();
void UnlockLoadScreen();
bool IsLoadScreenLocked();

// For the engine's device changes: takes the lock when a screen exists and the lock
// isn't held yet; true when it took it, and only then is it given back.
bool TakeLoadScreenLock();
void GiveBackLoadScreenLock(bool taken);
