#pragma once

#include <cstdint>

namespace Platform {

struct Thread;
using ThreadFunction = void (*)(void* argument);

// Starts a thread running function(argument); null when it could not be created.
// A stack size below the system's minimum is raised to it.
Thread* CreateThread(uint32_t stackSize, ThreadFunction function, void* argument);
// Waits for the thread to end and releases it.
void JoinThread(Thread* thread);
// Windows-style priority (-2..2, 15 time-critical); applying it may do nothing.
void SetThreadPriority(Thread* thread, int priority);
uint32_t MinimumStackSize();

void YieldThread();
void SleepMs(uint32_t milliseconds);

}  // namespace Platform
