/*
 * Forwards each create call to the matching resource class's Create under the device lock, passing
 * this device as the owner.
 */
#include "Platform/Gfx/GLDepthStencil.h"
#include "Platform/Gfx/GLDevice.h"
#include "Platform/Gfx/GLTexture.h"

namespace Platform::Gfx {

Result GLDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                               Pool pool, Texture** texture) {
  DeviceLock lock(this);
  return GLTexture::Create(this, width, height, levels, usage, format, pool, texture);
}

// The FVF argument is unnamed and takes no part in creating the buffer.
Result GLDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t, Pool pool, VertexBuffer** buffer) {
  DeviceLock lock(this);
  return GLVertexBuffer::Create(this, length, usage, pool, buffer);
}

Result GLDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool, IndexBuffer** buffer) {
  // Only 16-bit index buffers can be made, matching the GL_UNSIGNED_SHORT indices the draws read;
  // other formats are rejected before locking.
  if (format != FMT_INDEX16) return Result::InvalidCall;
  DeviceLock lock(this);
  return GLIndexBuffer::Create(this, length, usage, pool, buffer);
}

Result GLDevice::CreateVertexDeclaration(const VertexElement* elements, VertexDeclaration** declaration) {
  DeviceLock lock(this);
  return GLVertexDeclaration::Create(this, elements, declaration);
}

Result GLDevice::CreateVertexShader(const void* code, uint32_t size, VertexShader** shader) {
  DeviceLock lock(this);
  return GLVertexShader::Create(this, code, size, shader);
}

Result GLDevice::CreatePixelShader(const void* code, uint32_t size, PixelShader** shader) {
  DeviceLock lock(this);
  return GLPixelShader::Create(this, code, size, shader);
}

Result GLDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, Format format, uint32_t multiSampleType,
                                           uint32_t, bool, Surface** surface) {
  DeviceLock lock(this);
  return GLDepthStencil::Create(this, width, height, format, multiSampleType, surface);
}

}  // namespace Platform::Gfx
