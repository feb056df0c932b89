/*
 * Keeps the single context behind one function-local mutex. Creation, deletion and the
 * sound-player field change only under that mutex. The lookups read the instance without it and
 * fall back to the key, "en" or null when a piece is missing.
 */
#include "Src/Game/PN_Context.h"

#include "Framework/Resources/ksXmlDictionary.h"
#include "Src/Game/PN_GameData.h"

namespace Pannato {

std::mutex& CContext::GameLock() {
  // A local static is built on its first use, and the language makes that construction
  // thread-safe.
  static std::mutex lock;
  return lock;
}

const char* CContext::Phrase(const char* key) {
  return s_pInstance && s_pInstance->m_pDictionary ? s_pInstance->m_pDictionary->GetPhrase(key) : key;
}

const SFoodDef* CContext::FoodDef(int32_t food) {
  const CGameData* data = Lent(&CContext::m_pGameData);
  return data ? data->GetFoodDef(food) : nullptr;
}

const SDishDef* CContext::DishDef(int32_t dish) {
  const CGameData* data = Lent(&CContext::m_pGameData);
  return data ? data->GetDishDef(dish) : nullptr;
}

const char* CContext::LanguageCode() {
  return s_pInstance && s_pInstance->m_pDictionary ? s_pInstance->m_pDictionary->GetLanguageCode().GetText() : "en";
}

void CContext::Create() {
  std::lock_guard guard(GameLock());
  // A second Create keeps the existing context and every service it lends.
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
  // The destructor clears s_pInstance while the lock is still held; deleting null does nothing.
  delete s_pInstance;
}

CContext::~CContext() {
  if (s_pInstance == this) s_pInstance = nullptr;
}

}  // namespace Pannato
