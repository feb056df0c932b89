/*
 * Holds the save's title, size and overwrite settings and hands them to the save module. The owned
 * initer is then wired to the new saver's record and filled with defaults.
 */
#include "Framework/App/ksSaveInfo.h"

#include "Framework/App/ksDataIniter.h"
#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksSaveModule.h"

namespace Kestrom {

// By default the record is kRecordSize bytes, an existing save is overwritten, and the count is 3.
CSaveInfo::CSaveInfo(const char* title, const char* secondTitle, CBaseDataIniter* dataIniter)
    : m_szTitle(title),
      m_szSecondTitle(secondTitle),
      m_szBackground("PspSaveBackground"),
      m_nRecordSize(kRecordSize),
      m_pDataIniter(dataIniter),
      m_bOverwrite(true),
      m_nCount(3) {}

CSaveInfo::~CSaveInfo() { delete m_pDataIniter; }

void CSaveInfo::Apply() const {
  if (!g_pSaveModule) return;
  g_pSaveModule->CreateDataSaver(m_szTitle.GetText(), m_nRecordSize, m_bOverwrite);
  CDataSaver* saver = g_pSaveModule->GetDataSaver();
  saver->SetDataIniter(m_pDataIniter);
  if (!m_pDataIniter) return;
  // The record must be set before InitDefaults, which writes the defaults into it.
  m_pDataIniter->SetRecord(saver->GetRecord());
  m_pDataIniter->InitDefaults();
}

}  // namespace Kestrom
