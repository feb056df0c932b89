#include "Fulcra/Core/CFilePool.h"

SVFSFile* CFilePool::Acquire() {
  for (SVFSFile& file : m_aFiles) {
    if (file.m_bUsed) continue;
    // The read buffer is allocated once and kept for the record's later files.
    std::unique_ptr<uint8_t[]> buffer = std::move(file.m_pBuffer);
    file = SVFSFile();
    file.m_pBuffer = std::move(buffer);
    file.m_bUsed = true;
    ++m_nUsedCount;
    return &file;
  }
  return nullptr;
}

void CFilePool::Release(SVFSFile* file) {
  file->m_bUsed = false;
  --m_nUsedCount;
}
