#pragma once

#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {

class CScript;

// Told when the text of the script it listens to has been read again. A script detaches
// its listeners when it is deleted, and a listener deleted first leaves its script, so
// neither keeps a pointer to the other once it is gone.
class CScriptReloadListener : public CMemWatch {
 public:
  CScriptReloadListener() = default;
  ~CScriptReloadListener() override;
  CScriptReloadListener(const CScriptReloadListener&) = delete;
  CScriptReloadListener& operator=(const CScriptReloadListener&) = delete;

  virtual void OnReload() = 0;

  // The script listened to; null when none, or once it was deleted.
  CScript* GetScript() const { return m_pScript; }

 private:
  friend class CScript;

  CScript* m_pScript = nullptr;
};

}  // namespace Kestrom
