/*
 * Texture resources backed by a kept pixel copy: Restore makes a one-level A8R8G8B8 texture in the
 * managed pool and fills it through Upload.
 */
#include <algorithm>
#include <cstring>

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CResource_Texture.h"

using namespace Platform::Gfx;

// The charge covers the kept and the device copy: 256 by 256 pixels are 262,144 bytes each, so
// 524,288 are charged, worked out in 64 bits.
CResource_TextureMemory::CResource_TextureMemory(int width, int height, const void* pixels, const char* source)
    : CResource_Texture(width, height),
      m_Charge(source, uint64_t(width) * uint64_t(height) * kBytesPerPixel * 2),
      m_Pixels(static_cast<size_t>(width) * height * kBytesPerPixel) {
  if (pixels) memcpy(m_Pixels.data(), pixels, m_Pixels.size());
}

void CResource_TextureMemory::Restore() {
  if (!g_pDevice || m_pObject) return;
  if (g_pDevice->CreateTexture(static_cast<uint32_t>(m_nWidth), static_cast<uint32_t>(m_nHeight), 1, 0, FMT_A8R8G8B8,
                               POOL_MANAGED, &m_pObject) != Result::Ok) {
    m_pObject = nullptr;
    return;
  }
  Upload(0);
}

void CResource_TextureMemory::Upload(uint32_t lockFlags) {
  LockedRect locked = {};
  if (!m_pObject || m_pObject->LockRect(0, &locked, nullptr, lockFlags) != Result::Ok) return;
  const size_t rowSize = static_cast<size_t>(m_nWidth) * kBytesPerPixel;
  // Rows go one by one because the locked pitch may exceed a row: width 100 gives 400-byte rows,
  // each copied to the start of a pitch-long row; a smaller pitch copies only the pitch.
  const size_t copied = std::min(static_cast<size_t>(locked.m_nPitch), rowSize);
  for (int row = 0; row < m_nHeight; ++row) {
    memcpy(static_cast<uint8_t*>(locked.m_pBits) + static_cast<size_t>(row) * locked.m_nPitch,
           m_Pixels.data() + row * rowSize, copied);
  }
  m_pObject->UnlockRect(0);
}

CResource_TextureMemory* CreateTextureResource(int width, int height, const void* pixels, const char* source) {
  return MakeDeviceResource<CResource_TextureMemory>(width, height, pixels, source);
}
