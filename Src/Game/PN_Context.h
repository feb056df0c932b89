#pragma once

#include <cstdint>
#include <mutex>

#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {
class CEventManager;
class CSaveModule;
class CXmlDictionary;
}  // namespace Kestrom

namespace Pannato {

class CEffectWCam;
class CFlyingScoresNode;
class CGameData;
struct SDishDef;
struct SFoodDef;
class CGuiWheel;
class CLevelData;
class CPlayer;
class CSoundPlayer;
class CStats;
class CTable;
class CTextBubble;
class IAchievementAnnouncer;
class IComics;
class IEffectPlayer;
class ISaveWriter;

// Where the game's classes meet while a game state is current: one object, made when the
// state is entered and deleted when it is left, lending each service it names. It owns
// none of them; a service not made yet is null. Main thread only, except that the idle
// sensor's thread reaches the sound player through ReachSoundPlayer: the context pointer
// and its sound-player field change only under the game lock (Create, SetSoundPlayer,
// WithdrawSoundPlayer, Delete), which that call holds while it works.
class CContext : public CMemWatch {
 public:
  // Makes the context, every service null, unless one exists.
  static void Create();
  // Null between the states.
  static CContext* Get() { return s_pInstance; }
  // Publishes the sound player (null takes it out) of the context there is.
  static void SetSoundPlayer(CSoundPlayer* player);
  // Takes the sound player out of the context and answers it (null without either): once
  // this returns, no other thread reaches the player, and the caller may delete it.
  static CSoundPlayer* WithdrawSoundPlayer();
  // Deletes the context there is; Get answers null from now on.
  static void Delete();
  // Runs the work with the context's sound player while holding the game lock, so that
  // neither is deleted meanwhile; nothing without a context or a player. Any thread; never
  // call it holding the lock, nor take the lock in the work.
  template <class TWork>
  static void ReachSoundPlayer(TWork work);
  // The service of that field in the context there is; null without a context or without
  // the service: CContext::Lent(&CContext::m_pGameData).
  template <class TService>
  static TService* Lent(TService* CContext::*service) {
    return s_pInstance ? s_pInstance->*service : nullptr;
  }
  // The key's phrase in the dictionary of the context there is; the key itself without one.
  static const char* Phrase(const char* key);
  // The language code the dictionary of the context there is was read in; "en" without one.
  static const char* LanguageCode();
  // The food or dish of that id in the game data of the context there is; null without the
  // data or without such an entry.
  static const SFoodDef* FoodDef(int32_t food);
  static const SDishDef* DishDef(int32_t dish);

  // Get answers null from now on.
  ~CContext() override;
  CContext(const CContext&) = delete;
  CContext& operator=(const CContext&) = delete;

  Kestrom::CEventManager* m_pEventManager = nullptr;
  Kestrom::CSaveModule* m_pSaveModule = nullptr;
  ISaveWriter* m_pSaveWriter = nullptr;  // the save module's data saver; null without one
  Kestrom::CXmlDictionary* m_pDictionary = nullptr;
  CGameData* m_pGameData = nullptr;
  CLevelData* m_pLevelData = nullptr;
  CFlyingScoresNode* m_pFlyingScores = nullptr;
  CGuiWheel* m_pWheel = nullptr;
  CStats* m_pStats = nullptr;
  CPlayer* m_pPlayer = nullptr;
  CEffectWCam* m_pEffects = nullptr;
  CTable* m_pTable = nullptr;
  CSoundPlayer* m_pSoundPlayer = nullptr;
  CTextBubble* m_pTextBubble = nullptr;
  IComics* m_pComics = nullptr;
  IAchievementAnnouncer* m_pAchievementBubble = nullptr;
  IEffectPlayer* m_pEffectPlayer = nullptr;

 private:
  CContext() = default;

  static std::mutex& GameLock();

  static inline CContext* s_pInstance = nullptr;
};

template <class TWork>
void CContext::ReachSoundPlayer(TWork work) {
  std::lock_guard guard(GameLock());
  if (s_pInstance && s_pInstance->m_pSoundPlayer) work(*s_pInstance->m_pSoundPlayer);
}

}  // namespace Pannato
