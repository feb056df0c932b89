#pragma once

#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {
class CEventManager;
class CSaveModule;
class CXmlDictionary;
}  // namespace Kestrom

namespace Pannato {

class CComics;
class CEffectWCam;
class CFlyingScoresNode;
class CGameData;
class CGuiWheel;
class CLevelData;
class CPlayer;
class CSoundPlayer;
class CStats;
class CTable;
class CTextBubble;
class IAchievementAnnouncer;
class IEffectPlayer;
class ISaveWriter;

// Where the game's classes meet while the "Game" state is current: one object, made when
// the state is entered and deleted when it is left, lending each service it names. It owns
// none of them; a service not made yet is null. Main thread only.
class CContext : public CMemWatch {
 public:
  // Makes the context, every service null, unless one exists.
  static void Create();
  // Null outside the "Game" state.
  static CContext* Get() { return s_pInstance; }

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
  CComics* m_pComics = nullptr;
  IAchievementAnnouncer* m_pAchievementBubble = nullptr;
  IEffectPlayer* m_pEffectPlayer = nullptr;

 private:
  CContext() = default;

  static inline CContext* s_pInstance = nullptr;
};

}  // namespace Pannato
