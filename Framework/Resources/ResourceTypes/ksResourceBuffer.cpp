/*
 * Reads a file whole into memory and adds a zero byte after it, so its text can be read as a
 * string.
 */
#include "Framework/Resources/ResourceTypes/ksResourceBuffer.h"

#include <optional>

#include "Framework/Resources/ksResourceManager.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"

namespace Kestrom {

void CResourceBuffer::Unload() {
  // Assigning an empty vector empties the data, which is what IsLoaded tests.
  m_aData = {};
  m_nSize = 0;
}

void CResourceBuffer::Load() {
  if (IsLoaded()) Unload();
  std::optional<std::vector<uint8_t>> bytes = ReadVirtualFile(m_szPath.GetText(), EContentKind::Buffer);
  if (!bytes) FATAL("No such file: %s", m_szPath.GetText());
  m_aData.assign(bytes->begin(), bytes->end());
  // The zero byte is stored but not counted: a 10-byte file gives 11 bytes of data and a size of
  // 10. An empty file still leaves one byte, so it counts as loaded.
  m_aData.push_back('\0');
  m_nSize = uint32_t(bytes->size());
}

CResourceBuffer* GetBufferResource(const CResourceManager* manager, const CStr& name) {
  return static_cast<CResourceBuffer*>(manager->GetResource("Buffer", name.GetText()));
}

}  // namespace Kestrom
