#pragma once

#include "Framework/Script/ksExposedHandle.h"
#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {

// The reminder screen. Scripts reach it as the field "Reminder" of the table "system" while
// the start state enters; showing it has no effect. Main thread only.
class CReminder : public CMemWatch {
 public:
  void Show(bool) {}

  static const CExposedClass& GetExposedClass();
  CExposedHandle& GetScriptHandle() { return m_ScriptHandle; }

 private:
  CExposedHandle m_ScriptHandle;
};

}  // namespace Kestrom
