#pragma once

#include <atomic>
#include <cstdint>

namespace Platform {
struct Thread;
}

// Base of every thread of the program. Run is called again and again while it returns
// true and the thread has not been stopped; the flags are read and written from both
// sides without locks.
class CThread {
 public:
  // The flag byte is not used by the base.
  CThread(uint32_t stackSize, uint8_t flag);
  // Stops like Stop; a derived class must stop the thread before its own parts go.
  virtual ~CThread();

  virtual bool Run() = 0;

  // Returns once the new thread runs, or at once when it could not be created. A thread
  // still running is stopped first, after its current pass.
  void Start();
  // Asks the body to end and returns after its current pass.
  void Stop();
  bool IsActive();

  void SetName();
  const char* GetName() const { return m_szName; }
  void SetPriority(int priority);
  int GetPriority() const { return m_nPriority; }

 private:
  static void ThreadProcedure(void* argument);
  void WaitUntilFinished();

  std::atomic<bool> m_bRunning{false};
  std::atomic<bool> m_bInBody{false};
  std::atomic<bool> m_bFinished{true};
  Platform::Thread* m_pThread = nullptr;
  char m_szName[28] = {};
  int m_nPriority = 0;
  uint32_t m_nStackSize;
};
