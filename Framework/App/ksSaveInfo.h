#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStr.h"

namespace Kestrom {

class CBaseDataIniter;

// How the game's save is called, how large its record is and how the record gets its
// defaults. The application owns it.
class CSaveInfo : public CMemWatch {
 public:
  // The size of the game's save record in bytes.
  static constexpr uint32_t kRecordSize = 3340;

  // Takes the initer over.
  CSaveInfo(const char* title, const char* secondTitle, CBaseDataIniter* dataIniter);
  ~CSaveInfo() override;
  CSaveInfo(const CSaveInfo&) = delete;
  CSaveInfo& operator=(const CSaveInfo&) = delete;

  // The save module makes its data saver from the title, size and flag; the initer takes the
  // saver's record and fills it with its defaults, which a load may then replace. Nothing
  // happens without a save module.
  void Apply() const;

  CStr m_szTitle;  // names the save folder
  CStr m_szSecondTitle;
  CStr m_szBackground;
  uint32_t m_nRecordSize;
  CBaseDataIniter* m_pDataIniter;
  bool m_bOverwrite;  // the data saver replaces an existing save without asking
  int32_t m_nCount;
};

}  // namespace Kestrom
