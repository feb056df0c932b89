#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CThread.h"

struct TextureRecord;

// A loading screen: while a state's Enter loads on the main thread, the screen draws on a
// thread of its own, one frame every 1/60 s. It draws only inside the loading-screen lock,
// which it tries and never waits for; while the main thread holds the lock (device work,
// the derived screen's set-up) the thread stays out. A derived screen sets itself up in
// Init, on the main thread, and draws in Draw; until it is set up DrawDefault draws.
class CLoadScreen : public CThread {
 public:
  static constexpr uint32_t kStackSize = 65536;

  CLoadScreen();
  // Stops the thread, then releases the screen's textures and deletes its objects.
  ~CLoadScreen() override;
  CLoadScreen(const CLoadScreen&) = delete;
  CLoadScreen& operator=(const CLoadScreen&) = delete;

  // One pass of the thread: at most one frame, then a sleep of 1/60 s.
  bool Run() override;
  virtual void Draw() = 0;
  virtual void Init() = 0;
  // The background colour over the whole screen and three pulsing squares at its lower right.
  virtual void DrawDefault();

  // Loads a texture through the current texture manager; the screen keeps it until it goes.
  TextureRecord* AddResource(const char* name);
  // The screen deletes the object when it goes.
  void AddObject(CMemWatch* object);

  bool IsInitialised() const { return m_bInitialised; }
  void SetInitialised() { m_bInitialised = true; }
  int32_t GetFrameCount() const { return m_nFrames; }
  // The frame timer's time at the first frame; 0 until a frame was drawn.
  float GetStartTime() const { return m_fStartTime; }
  // What the resource list being created has come to: resources in all, made so far, and
  // their share, at most 1.
  uint32_t GetTotal() const;
  uint32_t GetDone() const;
  float GetProgress() const;

  uint8_t m_aBackground[3] = {0, 0, 0};
  uint8_t m_aIndicator[3] = {128, 128, 128};

 private:
  void DrawFrame();

  std::vector<TextureRecord*> m_aResources;
  std::vector<std::unique_ptr<CMemWatch>> m_aObjects;
  std::atomic<bool> m_bInitialised{false};
  std::atomic<int32_t> m_nFrames{0};
  std::atomic<float> m_fStartTime{0.0f};
};

namespace Kestrom {

// The loading screen that exists, or null; one at a time. Main thread only.
CLoadScreen* GetLoadScreen();
// Puts the screen in the slot (stopping one that was there), starts its thread and, unless
// it is set up already, sets it up under the loading-screen lock, so that its set-up never
// races a frame; the default drawing covers the time before.
void StartLoadScreen(CLoadScreen* screen);
// Stops the screen's thread, empties the slot and deletes the screen; nothing without one.
void StopLoadScreen();

}  // namespace Kestrom
