#pragma once

#include "Fulcra/Render/CResource.h"
#include "Platform/Gfx/Device.h"

// A depth-stencil surface in the full-screen mode's depth format, multisampled like the
// back buffer.
class CResource_ZBuffer : public CResourceFrom<Platform::Gfx::Surface> {
 public:
  CResource_ZBuffer(int width, int height) : m_nWidth(width), m_nHeight(height) {}
  void Restore() override;

 private:
  int m_nWidth;
  int m_nHeight;
};

CResource_ZBuffer* CreateDepthSurfaceResource(int width, int height);
