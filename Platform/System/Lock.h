#pragma once

#include <mutex>

namespace Platform {

// A recursive lock: the thread that holds it may enter it again and must leave it as
// often as it entered.
class Lock {
 public:
  void Enter() { m_mutex.lock(); }
  // True when the lock was taken; never waits.
  bool TryEnter() { return m_mutex.try_lock(); }
  void Leave() { m_mutex.unlock(); }

 private:
  std::recursive_mutex m_mutex;
};

// Holds a lock for the life of a scope.
class LockGuard {
 public:
  explicit LockGuard(Lock& lock) : m_lock(lock) { m_lock.Enter(); }
  ~LockGuard() { m_lock.Leave(); }
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;

 private:
  Lock& m_lock;
};

}  // namespace Platform
