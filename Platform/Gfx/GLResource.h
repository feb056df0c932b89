#pragma once

// Shared by the OpenGL implementation of the device; included only by Platform/Gfx/GL*.cpp.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <atomic>

#include "Platform/Gfx/Device.h"

namespace Platform::Gfx {

class GLDevice;

// A device object: counts its references and holds its device for its whole life, so that the
// device's context is there when the object deletes its OpenGL names.
template <class Interface>
class GLResource : public Interface {
 public:
  explicit GLResource(GLDevice* device);
  uint32_t AddRef() override { return ++m_nReferences; }
  uint32_t Release() override {
    const uint32_t left = --m_nReferences;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ~GLResource() override;

  GLDevice* m_pDevice;

 private:
  std::atomic<uint32_t> m_nReferences{1};
};

// Where a surface's pixels live: level 0 of a texture or a renderbuffer.
struct GLImage {
  GLenum m_eTarget;  // GL_TEXTURE_2D or GL_RENDERBUFFER
  GLuint m_nName;
  SurfaceDesc m_desc;
};

// A surface has no count of its own: it lives as long as its owner (a texture, the device for
// its back buffer and depth buffer, or a depth-stencil buffer of its own).
class GLRenderSurface final : public Surface {
 public:
  explicit GLRenderSurface(Object* owner) : m_pOwner(owner), m_image{} {}
  uint32_t AddRef() override { return m_pOwner->AddRef(); }
  uint32_t Release() override { return m_pOwner->Release(); }
  Result GetDesc(SurfaceDesc* desc) override {
    *desc = m_image.m_desc;
    return Result::Ok;
  }

  const GLImage& GetImage() const { return m_image; }
  void SetImage(const GLImage& image) { m_image = image; }
  Object* GetOwner() const { return m_pOwner; }

 private:
  Object* m_pOwner;
  GLImage m_image;
};

// The texel bytes of A8R8G8B8 and X8R8G8B8 in memory: B, G, R, A.
constexpr GLenum kPixelFormat = GL_BGRA;
constexpr GLenum kPixelType = GL_UNSIGNED_BYTE;

// The internal format that keeps a colour format's meaning (X8R8G8B8 reads alpha as 1);
// 0 when the format is not a colour format the device draws to or samples.
inline GLenum ColorInternalFormat(Format format) {
  if (format == FMT_A8R8G8B8) return GL_RGBA8;
  if (format == FMT_X8R8G8B8) return GL_RGB8;
  return 0;
}

// So that the next glGetError tells about the call that follows.
inline void ClearGLErrors() {
  while (glGetError() != GL_NO_ERROR) {
  }
}

}  // namespace Platform::Gfx
