#pragma once

#include <vector>

#include "Platform/Gfx/GLResource.h"

namespace Platform::Gfx {

// A vertex or index buffer. Its contents live in a copy in memory that locks hand out, so a
// lock reads what was written last even of a write-only buffer, and each unlock sends the
// locked range to OpenGL.
template <class Interface>
class GLBuffer final : public GLResource<Interface> {
 public:
  static Result Create(GLDevice* device, uint32_t length, uint32_t usage, Pool pool, Interface** buffer);

  Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override;
  Result Unlock() override;

  GLuint GetName() const { return m_nName; }
  uint32_t GetLength() const { return static_cast<uint32_t>(m_contents.size()); }

 private:
  GLBuffer(GLDevice* device, uint32_t length, Pool pool);
  ~GLBuffer() override;

  std::vector<uint8_t> m_contents;
  Pool m_ePool;
  GLuint m_nName = 0;
  uint32_t m_nLockOffset = 0;
  uint32_t m_nLockSize = 0;
  uint32_t m_nLockFlags = 0;
  bool m_bLocked = false;
};

using GLVertexBuffer = GLBuffer<VertexBuffer>;
using GLIndexBuffer = GLBuffer<IndexBuffer>;

}  // namespace Platform::Gfx
