#pragma once

#include <cstdint>
#include <vector>

#include "Fulcra/Render/CResource.h"
#include "Platform/Gfx/Device.h"

class CResource_Texture : public CResourceFrom<Platform::Gfx::Texture> {};

// A texture made from pixels kept in memory (B, G, R, A bytes, the top row first).
class CResource_TextureMemory : public CResource_Texture {
 public:
  static const int kBytesPerPixel = 4;

  // Without pixels the kept copy starts black and transparent.
  CResource_TextureMemory(int width, int height, const void* pixels);
  void Restore() override;

  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }

 private:
  int m_nWidth;
  int m_nHeight;
  std::vector<uint8_t> m_Pixels;
};

// A texture the device draws into, in the back buffer's format.
class CResource_RenderTargetTexture : public CResource_Texture {
 public:
  CResource_RenderTargetTexture(int width, int height);
  void Restore() override;

  // The made texture's real size once restored.
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }

 private:
  int m_nWidth;
  int m_nHeight;
};

CResource_TextureMemory* CreateTextureResource(int width, int height, const void* pixels);
CResource_RenderTargetTexture* CreateRenderTargetResource(int width, int height);
