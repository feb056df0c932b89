/*
 * Reaches game-wide objects whether or not they exist: the played profile, the save module's
 * record and the save writer. Each answers null or does nothing when a link in its chain is
 * missing.
 */
#include "Src/Gui/PN_PlayedProfile.h"

#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksSaveModule.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Game/PN_SaveWriter.h"

namespace Pannato {

SProfile* PlayedProfile() {
  const CContext* context = CContext::Get();
  return context && context->m_pPlayer ? context->m_pPlayer->GetProfile() : nullptr;
}

SSaveData* SaveRecord() {
  const Kestrom::CDataSaver* saver = Kestrom::g_pSaveModule ? Kestrom::g_pSaveModule->GetDataSaver() : nullptr;
  // Only a record exactly the size of SSaveData is handed out as one.
  if (!saver || saver->GetRecordSize() != sizeof(SSaveData)) return nullptr;
  return static_cast<SSaveData*>(saver->GetRecord());
}

void WriteSave() {
  const CContext* context = CContext::Get();
  if (context && context->m_pSaveWriter) context->m_pSaveWriter->WriteSave();
}

}  // namespace Pannato
