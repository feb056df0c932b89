#pragma once

#include <vector>

#include "Platform/Gfx/GLResource.h"

namespace Platform::Gfx {

// A one-level texture. A lock hands out a copy of the level; the unlock sends the locked
// rectangle to OpenGL.
class GLTexture final : public GLResource<Texture> {
 public:
  static Result Create(GLDevice* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                       Format format, Pool pool, Texture** texture);

  Result GetLevelDesc(uint32_t level, SurfaceDesc* desc) override;
  Result GetSurfaceLevel(uint32_t level, Surface** surface) override;
  Result LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) override;
  Result UnlockRect(uint32_t level) override;

  GLuint GetName() const { return m_surface.GetImage().m_nName; }

 private:
  explicit GLTexture(GLDevice* device) : GLResource(device) {}
  ~GLTexture() override;

  GLRenderSurface m_surface{this};
  std::vector<uint8_t> m_lockedCopy;
  Rect m_lockedRect{};
  uint32_t m_nLockFlags = 0;
  bool m_bLocked = false;
  bool m_bWritten = false;  // else there is nothing to read back into a lock
};

// Whether a rectangle lies inside a surface of that size, with at least one pixel.
bool IsInside(const Rect& rect, uint32_t width, uint32_t height);
Rect WholeRect(const SurfaceDesc& desc);

}  // namespace Platform::Gfx
