#pragma once

#include <cstdint>
#include <vector>

#include "Framework/Resources/ResourceTypes/ksResFileLoader.h"
#include "Framework/Resources/ksResourceBase.h"

namespace Kestrom {

class CResourceManager;

// The bytes of a file as they stand ("Buffer"), followed by a zero byte so that text files
// read as strings. Load stops with "No such file: %s" when the file can't be opened.
class CResourceBuffer : public CResourceBase {
 public:
  CResourceBuffer(const CStr& path, const TiXmlElement*) : CResourceBase(path) {}

  bool IsLoaded() const override { return !m_aData.empty(); }
  void Unload() override;
  void Load() override;
  const char* GetTypeName() const override { return "Buffer"; }

  // Size + 1 bytes, the last one zero; null while not loaded.
  const char* GetData() const { return m_aData.empty() ? nullptr : m_aData.data(); }
  // The file's bytes, without the zero.
  uint32_t GetSize() const { return m_nSize; }

 private:
  std::vector<char> m_aData;
  uint32_t m_nSize = 0;
};

// Makes "Buffer" resources of files named with their extension, right in the base path.
class CResBufferLoader : public CResFileLoader<CResourceBuffer> {
 public:
  CResBufferLoader() : CResFileLoader("Buffer", "", "") {}
};

// Null when there is no "Buffer" of that name.
CResourceBuffer* GetBufferResource(const CResourceManager* manager, const CStr& name);

}  // namespace Kestrom
