/*
 * Runs the loading screen's drawing thread and keeps the one screen there may be in a global slot.
 * Each pass of the thread tries the shared loading-screen lock, draws at most one frame inside it
 * and sleeps. The main thread starts a screen, sets it up and stops it through StartLoadScreen and
 * StopLoadScreen; until the set-up is done, DrawDefault draws. Progress figures are read from the
 * shared load-progress record.
 */
#include "Framework/App/ksLoadScreen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>

#include "Framework/Resources/ksLoadProgress.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/EngineClock.h"
#include "Fulcra/Program/LoadScreenLock.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/CTriangle2D.h"
#include "Fulcra/Render/RenderStates.h"

namespace {

// One frame at 60 frames per second; the sleep after each pass, drawn or not.
const float kFrameSeconds = 0.016666668f;
const float kHeldSleepSeconds = 0.016f;

CLoadScreen* g_pLoadScreen = nullptr;

// Flat, fully opaque quad, its corners in the order top left, bottom left, bottom right, top
// right.
void FillRect(const uint8_t (&color)[3], float left, float top, float right, float bottom) {
  TriBatch2D_AddQuadFlat(color[0], color[1], color[2], 255, {left, top}, {left, bottom}, {right, bottom}, {right, top});
}

}  // namespace

CLoadScreen::CLoadScreen() : CThread(kStackSize, 0) { SetName(); }

// The thread stops first, so that no frame still draws with the textures released next; the owned
// objects go afterwards with m_aObjects.
CLoadScreen::~CLoadScreen() {
  Stop();
  for (TextureRecord* texture : m_aResources) g_pTextureManager->Release(texture);
}

bool CLoadScreen::Run() {
  SLoadScreenLock& lock = g_LoadScreenLock;
  // Never waits: when the lock is busy the pass gives up its time slice and the next pass tries
  // again.
  if (!lock.m_Section.TryEnter()) {
    std::this_thread::yield();
    return true;
  }
  // The main thread has the screen kept out; the lock is left at once and the pass sleeps a frame.
  if (lock.m_bMainThreadHolds) {
    lock.m_Section.Leave();
    SleepSeconds(kHeldSleepSeconds);
    return true;
  }
  // A failed RenderBegin draws nothing and counts no frame.
  if (RenderBegin()) {
    DrawFrame();
    RenderEnd();
    // Set inside the lock, so that the main thread can tell that at least one frame was drawn
    // since it last held the lock.
    lock.m_bDrawnSinceLock = true;
    lock.m_Section.Leave();
    ++m_nFrames;
  } else {
    lock.m_Section.Leave();
  }
  SleepSeconds(kFrameSeconds);
  return true;
}

void CLoadScreen::DrawFrame() {
  // DrawFrame runs only after RenderBegin succeeds, so the start time is the frame timer's time at
  // the first frame actually drawn.
  if (m_nFrames == 0) m_fStartTime = g_pFrameTimer->GetElapsed();
  if (m_bInitialised) {
    Draw();
  } else {
    DrawDefault();
  }
}

void CLoadScreen::DrawDefault() {
  DepthTestOff();
  DepthWriteOff();
  AlphaTestOff();
  BlendOff();
  TriBatch2D_Begin(nullptr);
  // Covers the whole 2D screen space, 1792 to 2304 on both axes.
  FillRect(m_aBackground, 1792, 1792, 2304, 2304);
  const float t = GetTimeSeconds();
  for (int k = 0; k < 3; ++k) {
    const float x = 2240.0f - 32.0f * k, y = 2240.0f;
    // Half sizes swing between 3 and 7 with a period of 2 s, each square a quarter period after
    // the last; at t = 0 the squares at x 2240, 2208 and 2176 have halves 7, 5 and 3.
    const float half = 5.0f + 2.0f * std::cos(std::numbers::pi_v<float> * t + k * std::numbers::pi_v<float> / 2);
    FillRect(m_aIndicator, x - half, y - half, x + half, y + half);
  }
  TriBatch2D_End();
}

TextureRecord* CLoadScreen::AddResource(const char* name) {
  TextureRecord* texture = g_pTextureManager->Load(name);
  m_aResources.push_back(texture);
  return texture;
}

void CLoadScreen::AddObject(CMemWatch* object) { m_aObjects.emplace_back(object); }

uint32_t CLoadScreen::GetTotal() const { return Kestrom::g_LoadProgress.m_nTotal; }

uint32_t CLoadScreen::GetDone() const { return Kestrom::g_LoadProgress.m_nDone; }

// The fraction is clamped, so a count that overshoots still reads as 1.
float CLoadScreen::GetProgress() const { return std::min(Kestrom::g_LoadProgress.m_fFraction.load(), 1.0f); }

namespace Kestrom {

CLoadScreen* GetLoadScreen() { return g_pLoadScreen; }

void StartLoadScreen(CLoadScreen* screen) {
  // Any screen already in the slot is stopped and deleted first, so only one thread draws.
  StopLoadScreen();
  // Progress starts at 0 of 1 with a fraction of 0 for the new screen.
  g_LoadProgress.m_nTotal = 1;
  g_LoadProgress.m_nDone = 0;
  g_LoadProgress.m_fFraction = 0.0f;
  g_pLoadScreen = screen;
  g_LoadScreenLock.m_bScreenExists = true;
  // The thread runs before Init; until SetInitialised it draws DrawDefault.
  screen->Start();
  if (screen->IsInitialised()) return;
  // While the main thread holds the lock, the thread's TryEnter fails, so Init never runs
  // alongside a frame.
  LockLoadScreen();
  screen->Init();
  screen->SetInitialised();
  UnlockLoadScreen();
}

void StopLoadScreen() {
  CLoadScreen* screen = g_pLoadScreen;
  if (screen == nullptr) return;
  // The thread is stopped before the slot is emptied and the screen deleted, so no pass runs on a
  // deleted screen.
  screen->Stop();
  g_pLoadScreen = nullptr;
  g_LoadScreenLock.m_bScreenExists = false;
  delete screen;
}

}  // namespace Kestrom
