#pragma once

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Render/CTextureManager.h"

namespace Kestrom {

// The texture manager reads every texture name below its content root. Texture resources
// choose the root their names are meant for while they load, then give the old one back.
class CContentRootScope {
 public:
  // root: a directory; a backslash is added unless it is empty or ends in one.
  explicit CContentRootScope(const char* root) {
    SCharBuf(m_szSaved).Format("%s", g_pTextureManager->m_szBaseDirectory);
    AppendBackslash(g_pTextureManager->m_szBaseDirectory, sizeof(m_szSaved), root);
  }
  ~CContentRootScope() { SCharBuf(g_pTextureManager->m_szBaseDirectory).Format("%s", m_szSaved); }
  CContentRootScope(const CContentRootScope&) = delete;
  CContentRootScope& operator=(const CContentRootScope&) = delete;

 private:
  char m_szSaved[sizeof(CTextureManager::m_szBaseDirectory)];
};

}  // namespace Kestrom
