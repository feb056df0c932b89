#pragma once

#include <atomic>
#include <cstdint>

namespace Kestrom {

// How far the resource list being created has come. Written on the main thread only while
// a loading screen exists (g_LoadScreenLock.m_bScreenExists), read by the loading screen's
// thread.
struct SLoadProgress {
  std::atomic<uint32_t> m_nTotal{0};
  std::atomic<uint32_t> m_nDone{0};
  std::atomic<float> m_fFraction{0.0f};  // done / total, set before the resource is made
};

extern SLoadProgress g_LoadProgress;

}  // namespace Kestrom
