#include "Framework/App/ksSaveInfo.h"

#include "Framework/App/ksDataIniter.h"

namespace Kestrom {

CSaveInfo::CSaveInfo(const char* title, const char* secondTitle, CBaseDataIniter* dataIniter)
    : m_szTitle(title),
      m_szSecondTitle(secondTitle),
      m_szBackground("PspSaveBackground"),
      m_nRecordSize(kRecordSize),
      m_pDataIniter(dataIniter),
      m_bOverwrite(true),
      m_nCount(3) {}

CSaveInfo::~CSaveInfo() { delete m_pDataIniter; }

}  // namespace Kestrom
