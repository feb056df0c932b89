#pragma once

#include <cstdint>
#include <vector>

#include "Fulcra/Render/CResource.h"
#include "Platform/Gfx/Device.h"

class CResource_IndexBuffer : public CResourceFrom<Platform::Gfx::IndexBuffer> {
 public:
  CResource_IndexBuffer(const void* data, uint32_t size, Platform::Gfx::Format format);
  void Restore() override;

 private:
  std::vector<uint8_t> m_Data;
  Platform::Gfx::Format m_eFormat;
};

// The 65,536 16-bit indices that draw quad q as the triangles (4q, 4q+1, 4q+2) and
// (4q+2, 4q+3, 4q).
CResource_IndexBuffer* CreateQuadIndexBuffer();
// Fills count entries of that table.
void FillQuadIndices(uint16_t* indices, uint32_t count);
