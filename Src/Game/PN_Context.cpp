#include "Src/Game/PN_Context.h"

namespace Pannato {

std::mutex& CContext::GameLock() {
  static std::mutex lock;
  return lock;
}

void CContext::Create() {
  std::lock_guard guard(GameLock());
  if (!s_pInstance) s_pInstance = new CContext;
}

void CContext::SetSoundPlayer(CSoundPlayer* player) {
  std::lock_guard guard(GameLock());
  if (s_pInstance) s_pInstance->m_pSoundPlayer = player;
}

CSoundPlayer* CContext::WithdrawSoundPlayer() {
  std::lock_guard guard(GameLock());
  if (!s_pInstance) return nullptr;
  CSoundPlayer* player = s_pInstance->m_pSoundPlayer;
  s_pInstance->m_pSoundPlayer = nullptr;
  return player;
}

void CContext::Delete() {
  std::lock_guard guard(GameLock());
  delete s_pInstance;
}

CContext::~CContext() {
  if (s_pInstance == this) s_pInstance = nullptr;
}

}  // namespace Pannato
