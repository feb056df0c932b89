/*
 * Makes renderbuffer storage for back buffers and depth-stencil buffers, and the standalone
 * depth-stencil object that wraps one. GLDepthStencil::Create accepts only D24S8, gets an image
 * from CreateRenderbuffer and hands out the object's embedded surface. The object counts as a
 * default-pool object for its whole life and deletes its renderbuffer when it goes.
 */
#include "Platform/Gfx/GLDepthStencil.h"

#include "Platform/Gfx/GLDevice.h"

namespace Platform::Gfx {

namespace {

GLenum RenderbufferFormat(Format format) {
  if (format == FMT_D24S8) return GL_DEPTH24_STENCIL8;
  // A format ColorInternalFormat doesn't know comes back as 0, which the size checks below treat
  // as an InvalidCall.
  return ColorInternalFormat(format);
}

}  // namespace

Result CreateRenderbuffer(GLDevice* device, Format format, uint32_t usage, uint32_t multiSampleType, uint32_t width,
                          uint32_t height, GLImage* image) {
  const GLenum internalFormat = RenderbufferFormat(format);
  // Types 0 and 1 both become 0 samples, which gives single-sample storage.
  const uint32_t samples = SampleCount(multiSampleType);
  if (internalFormat == 0 || width == 0 || height == 0 || width > device->GetMaxTextureSize() ||
      height > device->GetMaxTextureSize()) {
    return Result::InvalidCall;
  }
  // A bad size or format is InvalidCall, but a sample count above the driver's (or the test
  // limit's) maximum is NotAvailable, so callers can retry with fewer samples.
  if (samples > device->GetMaxSamples()) return Result::NotAvailable;
  ClearGLErrors();
  GLuint name = 0;
  glGenRenderbuffers(1, &name);
  glBindRenderbuffer(GL_RENDERBUFFER, name);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, static_cast<GLsizei>(samples), internalFormat,
                                   static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) {
    glDeleteRenderbuffers(1, &name);
    // Any other GL error counts as NotAvailable. The name is deleted first so a failed attempt
    // holds nothing.
    return error == GL_OUT_OF_MEMORY ? Result::OutOfMemory : Result::NotAvailable;
  }
  *image = {GL_RENDERBUFFER, name, {format, usage, POOL_DEFAULT, samples, width, height}};
  return Result::Ok;
}

Result GLDepthStencil::Create(GLDevice* device, uint32_t width, uint32_t height, Format format,
                              uint32_t multiSampleType, Surface** surface) {
  if (format != FMT_D24S8) return Result::InvalidCall;
  GLImage image;
  const Result result = CreateRenderbuffer(device, format, USAGE_DEPTHSTENCIL, multiSampleType, width, height, &image);
  if (result != Result::Ok) return result;
  GLDepthStencil* created = new GLDepthStencil(device);
  created->m_surface.SetImage(image);
  *surface = &created->m_surface;
  return Result::Ok;
}

// Always default pool, so Reset fails while one of these is alive.
GLDepthStencil::GLDepthStencil(GLDevice* device) : GLResource(device) { device->CountDefaultPoolObject(1); }

GLDepthStencil::~GLDepthStencil() {
  DeviceLock lock(m_pDevice);
  m_pDevice->Forget(this);
  glDeleteRenderbuffers(1, &m_surface.GetImage().m_nName);
  m_pDevice->CountDefaultPoolObject(-1);
}

}  // namespace Platform::Gfx
