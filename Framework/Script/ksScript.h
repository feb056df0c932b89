#pragma once

#include <string>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStr.h"

namespace Kestrom {

class CLuaState;
class CScriptReloadListener;

// The text of one Lua script file, the payload of a "Script" resource, and what running it
// needs: the state it runs in (given by the script manager), its chunk name (the path, which
// error messages name) and whether it has run. Main thread only.
class CScript : public CMemWatch {
 public:
  // Reads nothing yet.
  explicit CScript(const CStr& path);
  // Detaches its listeners.
  ~CScript() override;
  CScript(const CScript&) = delete;
  CScript& operator=(const CScript&) = delete;

  // Reads the whole file through the file system and clears the has-run flag. False, with
  // everything as it was, when the file cannot be opened.
  bool ReadText();
  // Runs the text in its state, unless it has run already and force is false. Errors go to
  // the script-error callback; the script counts as run either way.
  void Run(bool force);

  // A listener listens to one script at a time: adding it here takes it from the one before.
  void AddListener(CScriptReloadListener* listener);
  void RemoveListener(CScriptReloadListener* listener);
  // Calls every listener's OnReload.
  void NotifyReload();

  const char* GetText() const { return m_szText.c_str(); }
  const CStr& GetChunkName() const { return m_szChunkName; }
  CLuaState* GetState() const { return m_pState; }
  void SetState(CLuaState* state) { m_pState = state; }
  bool HasRun() const { return m_bHasRun; }
  uint32_t GetListenerCount() const { return static_cast<uint32_t>(m_aListeners.size()); }

 private:
  std::string m_szText;
  CLuaState* m_pState = nullptr;
  CStr m_szChunkName;
  std::vector<CScriptReloadListener*> m_aListeners;
  bool m_bHasRun = false;
};

}  // namespace Kestrom
