#pragma once

// Watches a virtual display from before a program starts for the moment its window first
// shows, and the size it has then: what a person sees first, before anything is drawn in it.

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "Support/ProgramWindow.h"

struct _XDisplay;

class CFirstShowWatch {
 public:
  // Watches top-level windows made from now on.
  explicit CFirstShowWatch(const std::string& display);
  ~CFirstShowWatch();
  CFirstShowWatch(const CFirstShowWatch&) = delete;
  CFirstShowWatch& operator=(const CFirstShowWatch&) = delete;

  // The size of the window of that title when it first showed; 0 x 0 when none showed in time.
  SWindowSize SizeAtFirstShow(const std::string& title, std::chrono::seconds limit) const;

 private:
  void Watch();
  void Take(const union _XEvent& event);

  _XDisplay* m_pConnection = nullptr;
  std::atomic<bool> m_bStop = false;
  mutable std::mutex m_Mutex;
  std::map<unsigned long, SWindowSize> m_Sizes;     // of each window made, as it changes
  std::map<std::string, SWindowSize> m_FirstShown;  // by title
  std::thread m_Thread;
};
