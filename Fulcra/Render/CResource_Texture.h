#pragma once

#include <cstdint>
#include <vector>

#include "Fulcra/Core/ContentBudget.h"
#include "Fulcra/Render/CResource.h"
#include "Platform/Gfx/Device.h"

class CResource_Texture : public CResourceFrom<Platform::Gfx::Texture> {
 public:
  CResource_Texture(int width, int height) : m_nWidth(width), m_nHeight(height) {}

  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }

 protected:
  int m_nWidth;
  int m_nHeight;
};

// A texture made from pixels kept in memory (B, G, R, A bytes, the top row first). The kept
// copy and the device's are charged to what content holds, in the name of the source.
class CResource_TextureMemory : public CResource_Texture {
 public:
  static const int kBytesPerPixel = 4;

  // Without pixels the kept copy starts black and transparent.
  CResource_TextureMemory(int width, int height, const void* pixels, const char* source);
  void Restore() override;

  // The kept copy; after changing it, Upload hands it to the texture.
  uint8_t* GetPixels() { return m_Pixels.data(); }
  void Upload(uint32_t lockFlags);

 private:
  CContentCharge m_Charge;  // made before the kept copy
  std::vector<uint8_t> m_Pixels;
};

// A texture the device draws into, in the back buffer's format; its size becomes the
// made texture's real size.
class CResource_RenderTargetTexture : public CResource_Texture {
 public:
  CResource_RenderTargetTexture(int width, int height) : CResource_Texture(width, height) {}
  void Restore() override;
};

CResource_TextureMemory* CreateTextureResource(int width, int height, const void* pixels, const char* source);
CResource_RenderTargetTexture* CreateRenderTargetResource(int width, int height);
