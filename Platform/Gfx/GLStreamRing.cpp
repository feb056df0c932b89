/*
 * Appends vertex or index bytes to a streaming GL buffer, each copy 16-byte aligned after the
 * previous one. When the rest of the buffer is too small, it either grows or waits for the GPU and
 * starts again at offset 0.
 */
#include "Platform/Gfx/GLStreamRing.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Platform::Gfx {

namespace {

constexpr uint64_t kFirstCapacity = 4u << 20;
constexpr uint64_t kLargestCapacity = 1u << 30;
// Copies start where any vertex element may be read from.
constexpr uint64_t kAlignment = 16;

}  // namespace

void GLStreamRing::Delete() {
  glDeleteBuffers(1, &m_nName);
  m_nName = 0;
  m_nCapacity = 0;
  m_nEnd = 0;
}

bool GLStreamRing::Write(const void* data, uint64_t size, uint32_t* offset) {
  if (size > kLargestCapacity) return false;
  glBindBuffer(m_eTarget, m_nName);
  // Rounds the previous end up to a multiple of 16; for example, 37 becomes 48.
  uint64_t start = (m_nEnd + kAlignment - 1) & ~(kAlignment - 1);
  if (start + size > m_nCapacity) {
    StartAgain(size);
    start = 0;
  }
  void* target = glMapBufferRange(m_eTarget, static_cast<GLintptr>(start), static_cast<GLsizeiptr>(size),
                                  GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
  if (!target) return false;
  std::memcpy(target, data, size);
  glUnmapBuffer(m_eTarget);
  m_nEnd = start + size;
  *offset = static_cast<uint32_t>(start);
  return true;
}

void GLStreamRing::StartAgain(uint64_t size) {
  m_nEnd = 0;
  if (size > m_nCapacity) {
    // Grows to a power of two of at least 4 MiB; for example, a 5 MiB copy gives 8 MiB. Fresh
    // storage is read by no draw, so there is no wait.
    m_nCapacity = std::bit_ceil(std::max(size, kFirstCapacity));
    glBufferData(m_eTarget, static_cast<GLsizeiptr>(m_nCapacity), nullptr, GL_STREAM_DRAW);
    return;
  }
  // The draws issued so far may still read any part of the buffer.
  GLsync issued = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // Waits in one-second slices until the GPU is done. The flush bit makes sure the fence is
  // submitted.
  while (glClientWaitSync(issued, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000) == GL_TIMEOUT_EXPIRED) {
  }
  glDeleteSync(issued);
}

}  // namespace Platform::Gfx
