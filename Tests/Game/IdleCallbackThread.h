#pragma once

// The idle sensor's thread as the game uses it: the game's callback run over and over, from
// the object's making until it goes (which also lowers the idle flag the callback raised).

#include <atomic>
#include <thread>

#include "Src/Game/PN_GameMain.h"
#include "Src/Game/PN_SoundPlayer.h"

class CIdleCallbackThread {
 public:
  CIdleCallbackThread()
      : m_Thread([this] {
          while (!m_bDone) {
            GameFrameCallback();
            std::this_thread::yield();
          }
        }) {}
  ~CIdleCallbackThread() {
    m_bDone = true;
    m_Thread.join();
    Pannato::g_bIdleRan = false;
  }
  CIdleCallbackThread(const CIdleCallbackThread&) = delete;
  CIdleCallbackThread& operator=(const CIdleCallbackThread&) = delete;

 private:
  std::atomic<bool> m_bDone{false};
  std::thread m_Thread;
};
