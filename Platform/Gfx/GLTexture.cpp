/*
 * Creates single-level 2D textures in the two 32-bit colour formats and serves locks from a CPU
 * copy of the whole level. LockRect fills the copy, reading the texture back only when an earlier
 * unlock wrote to it and the lock doesn't discard. UnlockRect uploads just the locked rectangle
 * unless the lock was read-only, then frees the copy. Default-pool textures are counted on the
 * device at creation and uncounted at destruction.
 */
#include "Platform/Gfx/GLTexture.h"

#include "Platform/Gfx/GLDevice.h"

namespace Platform::Gfx {

bool IsInside(const Rect& rect, uint32_t width, uint32_t height) {
  // Right and bottom are exclusive, so {0, 0, 4, 4} fits a 4x4 surface, while an empty rectangle
  // or one with a negative origin is refused.
  return rect.m_nLeft >= 0 && rect.m_nTop >= 0 && rect.m_nLeft < rect.m_nRight && rect.m_nTop < rect.m_nBottom &&
         static_cast<uint32_t>(rect.m_nRight) <= width && static_cast<uint32_t>(rect.m_nBottom) <= height;
}

Rect WholeRect(const SurfaceDesc& desc) {
  return {0, 0, static_cast<int32_t>(desc.m_nWidth), static_cast<int32_t>(desc.m_nHeight)};
}

Result GLTexture::Create(GLDevice* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                         Format format, Pool pool, Texture** texture) {
  const GLenum internalFormat = ColorInternalFormat(format);
  const bool renderTarget = (usage & USAGE_RENDERTARGET) != 0;
  // Only one level is allowed, and render targets must live in the default pool.
  if (levels != 1 || internalFormat == 0 || width == 0 || height == 0 || width > device->GetMaxTextureSize() ||
      height > device->GetMaxTextureSize() || (renderTarget && pool != POOL_DEFAULT)) {
    return Result::InvalidCall;
  }
  // Old errors are drained so the check below sees only this allocation's result.
  ClearGLErrors();
  GLuint name = 0;
  glGenTextures(1, &name);
  device->BindForUpload(name);
  // A max level of 0 makes the single level complete for sampling without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), static_cast<GLsizei>(width),
               static_cast<GLsizei>(height), 0, kPixelFormat, kPixelType, nullptr);
  // Only out-of-memory counts as a failure, and in that case the name is deleted.
  if (glGetError() == GL_OUT_OF_MEMORY) {
    glDeleteTextures(1, &name);
    return Result::OutOfMemory;
  }
  GLTexture* created = new GLTexture(device);
  // Usage is reduced to the render-target bit, and the multisample type is 0.
  created->m_surface.SetImage({GL_TEXTURE_2D, name, {format, usage & USAGE_RENDERTARGET, pool, 0, width, height}});
  if (pool == POOL_DEFAULT) device->CountDefaultPoolObject(1);
  *texture = created;
  return Result::Ok;
}

GLTexture::~GLTexture() {
  DeviceLock lock(m_pDevice);
  m_pDevice->Forget(this);
  const GLImage& image = m_surface.GetImage();
  glDeleteTextures(1, &image.m_nName);
  if (image.m_desc.m_ePool == POOL_DEFAULT) m_pDevice->CountDefaultPoolObject(-1);
}

Result GLTexture::GetLevelDesc(uint32_t level, SurfaceDesc* desc) {
  if (level != 0) return Result::InvalidCall;
  return m_surface.GetDesc(desc);
}

Result GLTexture::GetSurfaceLevel(uint32_t level, Surface** surface) {
  if (level != 0) return Result::InvalidCall;
  AddRef();
  *surface = &m_surface;
  return Result::Ok;
}

Result GLTexture::LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) {
  const SurfaceDesc& desc = m_surface.GetImage().m_desc;
  const Rect area = rect ? *rect : WholeRect(desc);
  // Render targets can't be locked, and neither can a texture that is already locked.
  if (level != 0 || m_bLocked || (desc.m_nUsage & USAGE_RENDERTARGET) ||
      !IsInside(area, desc.m_nWidth, desc.m_nHeight)) {
    return Result::InvalidCall;
  }
  const uint32_t pitch = desc.m_nWidth * 4;
  // The copy always spans the whole level and starts zero-filled, so a texture never written reads
  // as zeros.
  m_lockedCopy.assign(static_cast<size_t>(pitch) * desc.m_nHeight, 0);
  if (m_bWritten && !(flags & LOCK_DISCARD)) {
    DeviceLock lock(m_pDevice);
    m_pDevice->BindForUpload(GetName());
    glGetTexImage(GL_TEXTURE_2D, 0, kPixelFormat, kPixelType, m_lockedCopy.data());
  }
  m_bLocked = true;
  m_lockedRect = area;
  m_nLockFlags = flags;
  locked->m_nPitch = static_cast<int32_t>(pitch);
  // Points at the rectangle's first pixel: with width 64 (pitch 256) and a top-left of (2, 3), the
  // offset is 3*256 + 2*4 = 776.
  locked->m_pBits = m_lockedCopy.data() + static_cast<size_t>(area.m_nTop) * pitch + area.m_nLeft * 4;
  return Result::Ok;
}

Result GLTexture::UnlockRect(uint32_t level) {
  if (level != 0 || !m_bLocked) return Result::InvalidCall;
  m_bLocked = false;
  if (!(m_nLockFlags & LOCK_READONLY)) {
    const uint32_t width = m_surface.GetImage().m_desc.m_nWidth;
    const Rect& area = m_lockedRect;
    DeviceLock lock(m_pDevice);
    m_pDevice->BindForUpload(GetName());
    // A row length in pixels lets GL step over the whole-level rows of the copy while sending only
    // the rectangle.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(width));
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.m_nLeft, area.m_nTop, area.m_nRight - area.m_nLeft,
                    area.m_nBottom - area.m_nTop, kPixelFormat, kPixelType,
                    m_lockedCopy.data() + (static_cast<size_t>(area.m_nTop) * width + area.m_nLeft) * 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    m_bWritten = true;
  }
  // Swapping with an empty vector releases the copy's memory, not just its contents.
  std::vector<uint8_t>().swap(m_lockedCopy);
  return Result::Ok;
}

}  // namespace Platform::Gfx
