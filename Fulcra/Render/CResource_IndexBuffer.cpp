/*
 * Index buffers keep a byte copy of their data, so Restore can make the device buffer again and
 * refill it after every reset.
 */
#include "Fulcra/Render/CResource_IndexBuffer.h"

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/RenderStates.h"

using namespace Platform::Gfx;

CResource_IndexBuffer::CResource_IndexBuffer(const void* data, uint32_t size, Format format)
    : m_Data(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size), m_eFormat(format) {}

void CResource_IndexBuffer::Restore() {
  if (!g_pDevice || m_pObject) return;
  const uint32_t size = static_cast<uint32_t>(m_Data.size());
  const Result result = CreateWaitingForMemory("index buffer", [&] {
    return g_pDevice->CreateIndexBuffer(size, USAGE_WRITEONLY, m_eFormat, POOL_DEFAULT, &m_pObject);
  });
  if (result != Result::Ok) {
    m_pObject = nullptr;
    return;
  }
  CopyIntoBuffer(m_pObject, 0, m_Data.data(), size);
}

void FillQuadIndices(uint16_t* indices, uint32_t count) {
  static const uint16_t kCorner[6] = {0, 1, 2, 2, 3, 0};
  // Index i belongs to quad i / 6 and takes corner kCorner[i % 6]; for i = 7 that is 4 * 1 + 1 =
  // 5, and count need not be a multiple of 6.
  for (uint32_t i = 0; i < count; ++i) indices[i] = static_cast<uint16_t>((i / 6) * 4 + kCorner[i % 6]);
}

CResource_IndexBuffer* CreateQuadIndexBuffer() {
  std::vector<uint16_t> indices(kQuadIndexCount);
  FillQuadIndices(indices.data(), kQuadIndexCount);
  // The size passed is in bytes, two per index.
  return MakeDeviceResource<CResource_IndexBuffer>(indices.data(), kQuadIndexCount * sizeof(uint16_t), FMT_INDEX16);
}
