/*
 * Turns draw calls into GL draws. Each draw first converts its primitive count into a GL mode and
 * vertex count. It then either checks the range against the stream 0 vertex buffer or copies the
 * caller's vertices and 16-bit indices into the stream rings. Draw binds the shaders and target,
 * describes every layout element to MojoShader as a vertex attribute, and issues glDrawArrays or
 * glDrawElements. The setters here only record the layout, shaders and stream source for those
 * draws, while shader constants pass straight to MojoShader after a range check.
 */
#include <mojoshader.h>

#include "Platform/Gfx/GLDevice.h"

namespace Platform::Gfx {

namespace {

// The mode and vertex count of a primitive count; false for an unknown type.
bool PrimitiveVertices(PrimitiveType type, uint32_t primitives, GLenum* mode, uint64_t* vertices) {
  // Counts are 64-bit so a huge primitive count cannot wrap; ten triangles take 30 vertices as a
  // list and 12 as a strip or fan.
  switch (type) {
    case PT_POINTLIST:
      *mode = GL_POINTS, *vertices = primitives;
      return true;
    case PT_LINELIST:
      *mode = GL_LINES, *vertices = 2ull * primitives;
      return true;
    case PT_LINESTRIP:
      *mode = GL_LINE_STRIP, *vertices = primitives + 1ull;
      return true;
    case PT_TRIANGLELIST:
      *mode = GL_TRIANGLES, *vertices = 3ull * primitives;
      return true;
    case PT_TRIANGLESTRIP:
      *mode = GL_TRIANGLE_STRIP, *vertices = primitives + 2ull;
      return true;
    case PT_TRIANGLEFAN:
      *mode = GL_TRIANGLE_FAN, *vertices = primitives + 2ull;
      return true;
  }
  return false;
}

// Colours are B, G, R, A bytes that the shader reads as r, g, b, a.
void SetAttribute(const VertexElement& element, uint32_t stride, uint32_t offset) {
  unsigned int size = 4;
  MOJOSHADER_attributeType type = MOJOSHADER_ATTRIBUTE_UBYTE;
  // Byte types default to four components; UBYTE4 is read as integers, while the other byte types,
  // colours included, are read as values scaled to 0..1.
  int normalised = element.m_nType != DECLTYPE_UBYTE4;
  if (element.m_nType <= DECLTYPE_FLOAT4) {
    size = element.m_nType - DECLTYPE_FLOAT1 + 1u;
    type = MOJOSHADER_ATTRIBUTE_FLOAT;
    normalised = 0;
  } else if (element.m_nType == DECLTYPE_COLOR) {
    size = GL_BGRA;
  }
  // With a buffer bound to GL_ARRAY_BUFFER the pointer argument is a byte offset into it: a source
  // offset of 64 and an element offset of 12 give 76.
  const uintptr_t start = offset + element.m_nOffset;
  MOJOSHADER_glSetVertexAttribute(static_cast<MOJOSHADER_usage>(element.m_nUsage), element.m_nUsageIndex, size, type,
                                  normalised, stride, reinterpret_cast<const void*>(start));
}

}  // namespace

Result GLDevice::SetVertexDeclaration(VertexDeclaration* declaration) {
  DeviceLock lock(this);
  // A null declaration leaves the layout empty, so draws fail until a declaration or FVF is set.
  m_pDeclaration = static_cast<GLVertexDeclaration*>(declaration);
  m_fvfElements.clear();
  return Result::Ok;
}

Result GLDevice::SetFVF(uint32_t fvf) {
  DeviceLock lock(this);
  // Zero clears only the FVF layout; a declaration set earlier stays in force.
  if (fvf == 0) {
    m_fvfElements.clear();
    return Result::Ok;
  }
  if (!ElementsFromFVF(fvf, &m_fvfElements)) return Result::InvalidCall;
  // The declaration is dropped only after the FVF was converted, so a rejected FVF keeps it.
  m_pDeclaration = nullptr;
  return Result::Ok;
}

Result GLDevice::SetVertexShader(VertexShader* shader) {
  DeviceLock lock(this);
  // Only the pointer is stored, without AddRef, and m_bShadersChanged makes the next draw rebind.
  m_pVertexShader = static_cast<GLVertexShader*>(shader);
  m_bShadersChanged = true;
  return Result::Ok;
}

Result GLDevice::SetPixelShader(PixelShader* shader) {
  DeviceLock lock(this);
  m_pPixelShader = static_cast<GLPixelShader*>(shader);
  m_bShadersChanged = true;
  return Result::Ok;
}

Result GLDevice::SetVertexShaderConstantF(uint32_t startRegister, const float* data, uint32_t registerCount) {
  // Written as a subtraction so it cannot overflow, and the first test keeps kVertexConstantCount
  // - startRegister from wrapping below zero.
  if (startRegister > kVertexConstantCount || registerCount > kVertexConstantCount - startRegister) {
    return Result::InvalidCall;
  }
  DeviceLock lock(this);
  MOJOSHADER_glSetVertexShaderUniformF(startRegister, data, registerCount);
  return Result::Ok;
}

Result GLDevice::SetPixelShaderConstantF(uint32_t startRegister, const float* data, uint32_t registerCount) {
  if (startRegister > kPixelConstantCount || registerCount > kPixelConstantCount - startRegister) {
    return Result::InvalidCall;
  }
  DeviceLock lock(this);
  MOJOSHADER_glSetPixelShaderUniformF(startRegister, data, registerCount);
  return Result::Ok;
}

Result GLDevice::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) {
  if (stream != 0) return Result::InvalidCall;
  DeviceLock lock(this);
  m_pStreamBuffer = static_cast<GLVertexBuffer*>(buffer);
  m_nStreamOffset = offset;
  m_nStreamStride = stride;
  return Result::Ok;
}

Result GLDevice::DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
  DeviceLock lock(this);
  GLenum mode = 0;
  uint64_t count = 0;
  if (!PrimitiveVertices(type, primitiveCount, &mode, &count) || !m_pStreamBuffer || m_nStreamStride == 0) {
    return Result::InvalidCall;
  }
  // A valid draw of no primitives succeeds without touching GL or checking the buffer.
  if (primitiveCount == 0) return Result::Ok;
  const VertexSource source = {m_pStreamBuffer->GetName(), m_nStreamOffset, m_nStreamStride};
  // startVertex + count is computed in 64 bits because count is uint64_t, so a start near 2^32 is
  // rejected rather than wrapped.
  if (!FitsBuffer(startVertex + count, source, m_pStreamBuffer->GetLength())) return Result::InvalidCall;
  return Draw(mode, source, startVertex, static_cast<uint32_t>(count), false);
}

Result GLDevice::DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride) {
  DeviceLock lock(this);
  GLenum mode = 0;
  uint64_t count = 0;
  if (!PrimitiveVertices(type, primitiveCount, &mode, &count) || !vertices || stride == 0) {
    return Result::InvalidCall;
  }
  // As after any draw from memory, stream 0 is unset.
  m_pStreamBuffer = nullptr;
  if (primitiveCount == 0) return Result::Ok;
  uint32_t offset = 0;
  if (!m_streamVertices.Write(vertices, count * stride, &offset)) return Result::OutOfMemory;
  return Draw(mode, {m_streamVertices.GetName(), offset, stride}, 0, static_cast<uint32_t>(count), false);
}

Result GLDevice::DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minVertexIndex, uint32_t vertexCount,
                                        uint32_t primitiveCount, const void* indices, Format indexFormat,
                                        const void* vertices, uint32_t stride) {
  DeviceLock lock(this);
  GLenum mode = 0;
  uint64_t count = 0;
  if (!PrimitiveVertices(type, primitiveCount, &mode, &count) || !indices || !vertices || stride == 0 ||
      indexFormat != FMT_INDEX16) {
    return Result::InvalidCall;
  }
  m_pStreamBuffer = nullptr;
  if (primitiveCount == 0) return Result::Ok;
  uint32_t vertexOffset = 0;
  uint32_t indexOffset = 0;
  // Vertices 0 to minVertexIndex + vertexCount - 1 are copied so indices keep addressing from
  // vertex 0. For example, a minimum of 10, 5 vertices and stride 32 copy 480 bytes, and each
  // index takes 2 bytes.
  if (!m_streamVertices.Write(vertices, (uint64_t{minVertexIndex} + vertexCount) * stride, &vertexOffset) ||
      !m_streamIndices.Write(indices, count * 2, &indexOffset)) {
    return Result::OutOfMemory;
  }
  // Draw wants a position in 16-bit indices, not bytes: a ring offset of 256 gives first 128,
  // which Draw turns back into byte 256.
  return Draw(mode, {m_streamVertices.GetName(), vertexOffset, stride}, indexOffset / 2, static_cast<uint32_t>(count),
              true);
}

const std::vector<VertexElement>& GLDevice::Layout() const {
  return m_pDeclaration ? m_pDeclaration->GetElements() : m_fvfElements;
}

bool GLDevice::FitsBuffer(uint64_t vertexEnd, const VertexSource& source, uint32_t bufferSize) const {
  // A buffer cannot hold more vertices than bytes, and this bound keeps the product below from
  // overflowing 64 bits; callers pass a vertexEnd of at least 1.
  if (vertexEnd > bufferSize) return false;
  // The last vertex needs only the layout's span, not a whole stride: offset 0, vertexEnd 3,
  // stride 20 and span 12 need 52 bytes.
  return source.m_nOffset + (vertexEnd - 1) * source.m_nStride + VertexSpan(Layout()) <= bufferSize;
}

bool GLDevice::BindShaders() {
  if (!m_bShadersChanged) return true;
  // Draw checks m_pVertexShader before calling, so it is not null here; a null pixel shader is
  // passed on as null.
  MOJOSHADER_glShader* vertex = m_pVertexShader->GetShader();
  MOJOSHADER_glShader* pixel = m_pPixelShader ? m_pPixelShader->GetShader() : nullptr;
  MOJOSHADER_glBindShaders(vertex, pixel);
  MOJOSHADER_glShader* boundVertex = nullptr;
  MOJOSHADER_glShader* boundPixel = nullptr;
  MOJOSHADER_glGetBoundShaders(&boundVertex, &boundPixel);
  // If MojoShader did not bind exactly this pair, the flag stays set, this draw fails, and the
  // next one tries again.
  m_bShadersChanged = boundVertex != vertex || boundPixel != pixel;
  return !m_bShadersChanged;
}

Result GLDevice::Draw(GLenum mode, const VertexSource& source, uint32_t first, uint32_t vertexCount, bool indexed) {
  const std::vector<VertexElement>& layout = Layout();
  // A missing vertex shader, an empty layout or a failed shader bind ends the draw before the
  // target or buffers are bound.
  if (!m_pVertexShader || layout.empty() || !BindShaders()) return Result::InvalidCall;
  BindTarget();
  glBindBuffer(GL_ARRAY_BUFFER, source.m_nBuffer);
  for (const VertexElement& element : layout) SetAttribute(element, source.m_nStride, source.m_nOffset);
  MOJOSHADER_glProgramReady();
  if (indexed) {
    // first counts 16-bit indices, so doubling it gives the byte offset into the bound index
    // buffer.
    const uintptr_t start = uintptr_t{first} * 2;
    glDrawElements(mode, static_cast<GLsizei>(vertexCount), GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(start));
  } else {
    glDrawArrays(mode, static_cast<GLint>(first), static_cast<GLsizei>(vertexCount));
  }
  return Result::Ok;
}

}  // namespace Platform::Gfx
