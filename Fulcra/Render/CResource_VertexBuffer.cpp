/*
 * Vertex buffer resources: Lock hands out the kept copy, Unlock and Restore push it to the device
 * buffer, and the copy alone holds the contents while no device buffer exists.
 */
#include "Fulcra/Render/CResource_VertexBuffer.h"

#include <cstring>

#include "Fulcra/Program/EngineDisplay.h"

using namespace Platform::Gfx;

CResource_VertexBuffer::CResource_VertexBuffer(const void* data, uint32_t fvf, uint32_t size)
    : m_nFVF(fvf), m_Data(size), m_bUserFilled(data == nullptr) {
  if (data && size > 0) memcpy(m_Data.data(), data, size);
}

void CResource_VertexBuffer::Restore() {
  if (!g_pDevice || m_pObject) return;
  // Buffers made without data get write-only usage; those made from data get dynamic usage.
  const uint32_t usage = m_bUserFilled ? USAGE_WRITEONLY : USAGE_DYNAMIC;
  const Result result = CreateWaitingForMemory("vertex buffer", [&] {
    return g_pDevice->CreateVertexBuffer(GetSize(), usage, m_nFVF, POOL_DEFAULT, &m_pObject);
  });
  if (result != Result::Ok) {
    m_pObject = nullptr;
    return;
  }
  Upload(0, GetSize());
}

void* CResource_VertexBuffer::Lock(uint32_t offset, uint32_t size) {
  // Checking the offset first keeps GetSize() - offset from wrapping; with size 96, Lock(64, 0)
  // gives bytes 64 to 95 and Lock(64, 40) gives null.
  if (offset > GetSize()) return nullptr;
  if (size == 0) size = GetSize() - offset;
  if (size > GetSize() - offset) return nullptr;
  m_nLockOffset = offset;
  m_nLockSize = size;
  return m_Data.data() + offset;
}

void CResource_VertexBuffer::Unlock() {
  Upload(m_nLockOffset, m_nLockSize);
  m_nLockSize = 0;
}

void CResource_VertexBuffer::Upload(uint32_t offset, uint32_t size) {
  if (m_pObject) CopyIntoBuffer(m_pObject, offset, m_Data.data() + offset, size);
}

CResource_VertexBuffer* CreateVertexBufferResource(const void* data, uint32_t fvf, uint32_t size) {
  return MakeDeviceResource<CResource_VertexBuffer>(data, fvf, size);
}
