/*
 * Holds one script's text and runs it in the state assigned to it, keeping a list of listeners
 * told of reloads. ReadText replaces the text and clears the has-run flag, so the next Run(false)
 * runs it again. Listeners and the script point at each other; AddListener, RemoveListener and the
 * destructor keep each listener's m_pScript matching the list it is in.
 */
#include "Framework/Script/ksScript.h"

#include <algorithm>
#include <optional>

#include "Framework/Script/ksLuaState.h"
#include "Framework/Script/ksScriptReloadListener.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"

namespace Kestrom {

CScript::CScript(const CStr& path) : m_szChunkName(path) {}

CScript::~CScript() {
  // Clears the back-pointers so that listeners outliving the script no longer reach it.
  for (CScriptReloadListener* listener : m_aListeners) listener->m_pScript = nullptr;
}

bool CScript::ReadText() {
  std::optional<std::string> text = ReadVirtualFile<std::string>(m_szChunkName.GetText(), EContentKind::Script);
  if (!text) return false;
  m_szText = std::move(*text);
  m_bHasRun = false;
  return true;
}

void CScript::Run(bool force) {
  if (!force && m_bHasRun) return;
  if (!m_pState) FATAL("Script %s has no Lua state", m_szChunkName.GetText());
  // RunScriptBuffer and any references the script's code makes work on the current state.
  SetCurrentLuaState(m_pState);
  RunScriptBuffer(m_pState, GetText(), m_szChunkName.GetText());
  m_bHasRun = true;
}

void CScript::AddListener(CScriptReloadListener* listener) {
  // Re-adding a listener to the same script removes it first, so it is never listed twice.
  if (listener->m_pScript) listener->m_pScript->RemoveListener(listener);
  m_aListeners.push_back(listener);
  listener->m_pScript = this;
}

void CScript::RemoveListener(CScriptReloadListener* listener) {
  auto found = std::find(m_aListeners.begin(), m_aListeners.end(), listener);
  if (found == m_aListeners.end()) return;
  m_aListeners.erase(found);
  listener->m_pScript = nullptr;
}

void CScript::NotifyReload() {
  // A listener may leave the script, or delete another one, while it is told.
  const std::vector<CScriptReloadListener*> listeners = m_aListeners;
  for (CScriptReloadListener* listener : listeners) {
    // Checking the live list skips a listener that an earlier OnReload removed.
    if (std::find(m_aListeners.begin(), m_aListeners.end(), listener) != m_aListeners.end()) listener->OnReload();
  }
}

}  // namespace Kestrom
