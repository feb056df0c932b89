#include "Fulcra/Core/CThread.h"

#include <cstring>

#include "Platform/System/Thread.h"

CThread::CThread(uint32_t stackSize, uint8_t) : m_nStackSize(stackSize) {}

CThread::~CThread() {
  m_bRunning = false;
  WaitUntilFinished();
}

void CThread::Start() {
  // A thread that ran before is asked to end after its current pass and joined, so that a
  // looping body never runs twice at once and its handle is never leaked.
  m_bRunning = false;
  WaitUntilFinished();
  m_bFinished = false;
  m_bRunning = false;
  m_pThread = Platform::CreateThread(m_nStackSize, ThreadProcedure, this);
  if (!m_pThread) {
    m_bFinished = true;
    return;
  }
  Platform::SetThreadPriority(m_pThread, m_nPriority);
  while (!m_bRunning && !m_bFinished) Platform::YieldThread();
}

void CThread::Stop() {
  m_bRunning = false;
  WaitUntilFinished();
}

void CThread::WaitUntilFinished() {
  while (!m_bFinished) Platform::YieldThread();
  Platform::JoinThread(m_pThread);
  m_pThread = nullptr;
}

bool CThread::IsActive() {
  if (m_bFinished) m_bRunning = false;
  return m_bRunning || m_bInBody;
}

void CThread::SetName() { strncpy(m_szName, "LoadScreen", sizeof(m_szName) - 1); }

void CThread::SetPriority(int priority) {
  m_nPriority = priority;
  if (m_pThread) Platform::SetThreadPriority(m_pThread, priority);
}

void CThread::ThreadProcedure(void* argument) {
  CThread* thread = static_cast<CThread*>(argument);
  thread->m_bFinished = false;
  thread->m_bRunning = true;
  while (thread->m_bRunning) {
    thread->m_bInBody = true;
    const bool again = thread->Run();
    thread->m_bInBody = false;
    if (!again) break;
  }
  thread->m_bFinished = true;
}
