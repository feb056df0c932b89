#pragma once

#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {

// Fills the game's save record with its defaults: the framework hands it the record in
// the data saver's buffer, then asks for the defaults whenever no save could be read.
class CBaseDataIniter : public CMemWatch {
 public:
  virtual void SetRecord(void* record) = 0;
  virtual void InitDefaults() = 0;
};

// The initer of a save record of type T.
template <class T>
class CDataIniter : public CBaseDataIniter {
 public:
  void SetRecord(void* record) override { m_pData = static_cast<T*>(record); }

 protected:
  T* m_pData = nullptr;  // the record to fill; not owned
};

}  // namespace Kestrom
