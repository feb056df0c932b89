/*
 * The main thread's side of the loading-screen lock. Lock and Unlock act only while a screen
 * exists; Take and GiveBack let nested device changes take the lock just once.
 */
#include "Fulcra/Program/LoadScreenLock.h"

SLoadScreenLock g_LoadScreenLock;

namespace {

void LeaveSection() {
  g_LoadScreenLock.m_Section.Leave();
  g_LoadScreenLock.m_bMainThreadHolds = false;
}

}  // namespace

void LockLoadScreen() {
  if (!g_LoadScreenLock.m_bScreenExists) return;
  // The flag is set before waiting on the section, so a loading thread already inside sees that
  // the main thread is waiting; m_bDrawnSinceLock starts again at false for this hold.
  g_LoadScreenLock.m_bMainThreadHolds = true;
  g_LoadScreenLock.m_bDrawnSinceLock = false;
  g_LoadScreenLock.m_Section.Enter();
}

void UnlockLoadScreen() {
  if (g_LoadScreenLock.m_bScreenExists) LeaveSection();
}

bool IsLoadScreenLocked() { return g_LoadScreenLock.m_bScreenExists && g_LoadScreenLock.m_bMainThreadHolds; }

bool TakeLoadScreenLock() {
  // Returns false when the lock is already held, so only the outermost caller gives it back.
  if (!g_LoadScreenLock.m_bScreenExists || IsLoadScreenLocked()) return false;
  LockLoadScreen();
  return true;
}

void GiveBackLoadScreenLock(bool taken) {
  // Even when the screen went away meanwhile: the section is held.
  if (taken) LeaveSection();
}
