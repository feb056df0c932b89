#pragma once

#include "Platform/Gfx/GLResource.h"

namespace Platform::Gfx {

// The buffer that draws from memory copy their vertices or indices into. Each copy goes after
// the last one, into a part of the buffer no draw reads yet, so a copy neither waits for the
// draws before it nor makes the driver take new storage: the memory stays the same however
// many draws a frame makes. A copy that doesn't fit behind the last starts again at the front
// after the draws still reading the buffer are done; a copy larger than the whole buffer
// makes the buffer larger. Used under the device lock with the device's context current.
class GLStreamRing {
 public:
  explicit GLStreamRing(GLenum target) : m_eTarget(target) {}

  void Create() { glGenBuffers(1, &m_nName); }
  void Delete();

  // Binds the buffer and copies the bytes into it. Their offset in the buffer; false, with
  // nothing copied, for more bytes than a buffer may hold.
  bool Write(const void* data, uint64_t size, uint32_t* offset);
  GLuint GetName() const { return m_nName; }

 private:
  void StartAgain(uint64_t size);

  GLenum m_eTarget;
  GLuint m_nName = 0;
  uint64_t m_nCapacity = 0;
  uint64_t m_nEnd = 0;  // of the last copy
};

}  // namespace Platform::Gfx
