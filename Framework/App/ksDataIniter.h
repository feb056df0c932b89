#pragma once

#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {

// Fills the game's save record with its defaults: the framework hands it the record in
// the data saver's buffer, then asks for the defaults whenever no save could be read.
// After every successful load it lets the initer check the record: a save file is outside
// input, and the game indexes by what it holds.
class CBaseDataIniter : public CMemWatch {
 public:
  virtual void SetRecord(void* record) = 0;
  virtual void InitDefaults() = 0;
  // Nothing to check by default.
  virtual void AfterLoad() {}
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
