#include "Framework/App/ksModule.h"

namespace Kestrom {

bool IModule::Start() {
  if (m_bRunning) return false;
  m_bRunning = true;
  OnStart();
  return true;
}

// The module releases its objects before it counts as stopped.
bool IModule::Stop() {
  if (!m_bRunning) return false;
  OnStop();
  m_bRunning = false;
  return true;
}

}  // namespace Kestrom
