#pragma once

#include <cstdint>
#include <vector>

#include "Fulcra/Render/CResource.h"
#include "Platform/Gfx/Device.h"

// A vertex buffer with a copy of its contents. What the user writes goes through Lock
// and Unlock into the copy and from there into the device buffer, so the contents
// survive a device reset without reading the device buffer back.
class CResource_VertexBuffer : public CResourceFrom<Platform::Gfx::VertexBuffer> {
 public:
  // Without data the buffer is the user's to fill (write-only, zeros until then).
  CResource_VertexBuffer(const void* data, uint32_t fvf, uint32_t size);
  void Restore() override;

  // The bytes from offset on (size 0: to the end) for writing; null when the range
  // lies outside the buffer.
  void* Lock(uint32_t offset, uint32_t size);
  // Hands what was written since Lock to the device buffer.
  void Unlock();

  uint32_t GetSize() const { return static_cast<uint32_t>(m_Data.size()); }
  uint32_t GetFVF() const { return m_nFVF; }

 private:
  void Upload(uint32_t offset, uint32_t size);

  uint32_t m_nFVF;
  std::vector<uint8_t> m_Data;
  bool m_bUserFilled;
  uint32_t m_nLockOffset = 0;
  uint32_t m_nLockSize = 0;
};

CResource_VertexBuffer* CreateVertexBufferResource(const void* data, uint32_t fvf, uint32_t size);
