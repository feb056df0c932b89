/*
 * Gives the rest of the game the played profile, the raw save record and a way to write the save,
 * each tolerating a missing context object or module.
 */
#include "Src/Game/PN_PlayedProfile.h"

#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksSaveModule.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_SaveWriter.h"

namespace Pannato {

SProfile* PlayedProfile() {
  CPlayer* player = CContext::Lent(&CContext::m_pPlayer);
  return player ? player->GetProfile() : nullptr;
}

SSaveData* SaveRecord() {
  const Kestrom::CDataSaver* saver = Kestrom::g_pSaveModule ? Kestrom::g_pSaveModule->GetDataSaver() : nullptr;
  // The size check is the only guard on the cast below; a record of any other size gives null.
  if (!saver || saver->GetRecordSize() != sizeof(SSaveData)) return nullptr;
  return static_cast<SSaveData*>(saver->GetRecord());
}

void WriteSave() {
  if (ISaveWriter* writer = CContext::Lent(&CContext::m_pSaveWriter)) writer->WriteSave();
}

}  // namespace Pannato
