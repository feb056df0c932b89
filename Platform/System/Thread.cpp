/*
 * Wraps POSIX threads. CreateThread allocates a Thread record holding the function and its
 * argument, and ThreadMain reads that record on the new thread. JoinThread waits for the thread
 * and frees the record, so each created thread must be joined once to release it. Requested stack
 * sizes are raised to at least 256 KiB or the system minimum, whichever is larger.
 */
#include "Platform/System/Thread.h"

#include <pthread.h>
#include <sched.h>

#include <climits>
#include <ctime>

namespace Platform {

struct Thread {
  pthread_t id;
  ThreadFunction function;
  void* argument;
};

namespace {

void* ThreadMain(void* parameter) {
  // The record stays alive throughout, because JoinThread deletes it only after the thread has
  // ended.
  Thread* thread = static_cast<Thread*>(parameter);
  thread->function(thread->argument);
  return nullptr;
}

}  // namespace

uint32_t MinimumStackSize() {
  // The sanitizers need far more than PTHREAD_STACK_MIN; 256 KiB suits every build.
  const uint32_t kMinimum = 256 * 1024;
  return kMinimum > PTHREAD_STACK_MIN ? kMinimum : static_cast<uint32_t>(PTHREAD_STACK_MIN);
}

Thread* CreateThread(uint32_t stackSize, ThreadFunction function, void* argument) {
  Thread* thread = new Thread{{}, function, argument};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // Example: a request for 64 KiB is raised to 256 KiB.
  pthread_attr_setstacksize(&attributes, stackSize < MinimumStackSize() ? MinimumStackSize() : stackSize);
  const int result = pthread_create(&thread->id, &attributes, ThreadMain, thread);
  pthread_attr_destroy(&attributes);
  // On failure the new thread never ran, so the record can be freed here.
  if (result != 0) {
    delete thread;
    return nullptr;
  }
  return thread;
}

void JoinThread(Thread* thread) {
  if (!thread) return;
  pthread_join(thread->id, nullptr);
  delete thread;
}

void SetThreadPriority(Thread*, int) {
  // Ordinary users may not raise priorities on Linux; every thread keeps the default.
}

void YieldThread() { sched_yield(); }

void SleepMs(uint32_t milliseconds) {
  // Example: 2500 ms becomes 2 s plus 500,000,000 ns.
  timespec duration{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  // After an interruption, nanosleep writes the time still left into duration, so the loop sleeps
  // only the remainder.
  while (nanosleep(&duration, &duration) != 0) {
  }
}

}  // namespace Platform
