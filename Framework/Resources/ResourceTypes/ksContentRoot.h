#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Render/CTextureManager.h"

namespace Kestrom {

// One of the engine's directory buffers set while a resource loads, then given its old
// value back.
class CDirectoryScope {
 public:
  // directory: a backslash is added unless it is empty or ends in one.
  template <size_t N>
  CDirectoryScope(char (&buffer)[N], const char* directory) : m_pBuffer(buffer), m_nSize(N), m_szSaved(buffer) {
    AppendBackslash(buffer, N, directory);
  }
  ~CDirectoryScope() { snprintf(m_pBuffer, m_nSize, "%s", m_szSaved.c_str()); }
  CDirectoryScope(const CDirectoryScope&) = delete;
  CDirectoryScope& operator=(const CDirectoryScope&) = delete;

 private:
  char* m_pBuffer;
  size_t m_nSize;
  std::string m_szSaved;
};

// The texture manager reads every texture name below its content root. Texture resources
// choose the root their names are meant for while they load.
class CContentRootScope : public CDirectoryScope {
 public:
  explicit CContentRootScope(const char* root) : CDirectoryScope(g_pTextureManager->m_szBaseDirectory, root) {}
};

}  // namespace Kestrom
