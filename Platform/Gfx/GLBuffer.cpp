/*
 * Implements vertex and index buffers as OpenGL buffer objects backed by an in-memory copy. Lock
 * hands out a pointer into that copy and records the range. Unlock uploads only that range, unless
 * the lock was read-only. Default-pool buffers are counted on the device while alive, and the
 * destructor unsets the buffer from the device through Forget.
 */
#include "Platform/Gfx/GLBuffer.h"

#include "Platform/Gfx/GLDevice.h"

namespace Platform::Gfx {

// Uploads go through the copy-write binding, which belongs to no vertex array, so they never
// change what a draw reads.
template <class Interface>
Result GLBuffer<Interface>::Create(GLDevice* device, uint32_t length, uint32_t usage, Pool pool, Interface** buffer) {
  if (length == 0) return Result::InvalidCall;
  ClearGLErrors();
  GLBuffer* created = new GLBuffer(device, length, pool);
  glGenBuffers(1, &created->m_nName);
  glBindBuffer(GL_COPY_WRITE_BUFFER, created->m_nName);
  // The initial upload is the copy's contents, zero-filled by the vector.
  glBufferData(GL_COPY_WRITE_BUFFER, length, created->m_contents.data(),
               (usage & USAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  // Only out-of-memory is reported; on it the half-made buffer is released rather than returned.
  if (glGetError() == GL_OUT_OF_MEMORY) {
    created->Release();
    return Result::OutOfMemory;
  }
  *buffer = created;
  return Result::Ok;
}

template <class Interface>
GLBuffer<Interface>::GLBuffer(GLDevice* device, uint32_t length, Pool pool)
    : GLResource<Interface>(device), m_contents(length), m_ePool(pool) {
  // The count lets Reset refuse while a default-pool buffer exists.
  if (m_ePool == POOL_DEFAULT) device->CountDefaultPoolObject(1);
}

template <class Interface>
GLBuffer<Interface>::~GLBuffer() {
  // The lock makes the context current for the delete and keeps Forget from racing another
  // thread's draw.
  DeviceLock lock(this->m_pDevice);
  this->m_pDevice->Forget(this);
  glDeleteBuffers(1, &m_nName);
  if (m_ePool == POOL_DEFAULT) this->m_pDevice->CountDefaultPoolObject(-1);
}

template <class Interface>
Result GLBuffer<Interface>::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) {
  const uint32_t length = GetLength();
  // Size 0 means to the end: length 100 and offset 40 give 60. Offset 100 leaves size 0, which is
  // refused below.
  if (size == 0 && offset < length) size = length - offset;
  // Only one lock is held at a time. The range test subtracts, so offset + size can't overflow.
  if (m_bLocked || size == 0 || offset > length || size > length - offset) return Result::InvalidCall;
  m_bLocked = true;
  m_nLockOffset = offset;
  m_nLockSize = size;
  m_nLockFlags = flags;
  *data = m_contents.data() + offset;
  return Result::Ok;
}

template <class Interface>
Result GLBuffer<Interface>::Unlock() {
  if (!m_bLocked) return Result::InvalidCall;
  m_bLocked = false;
  if (m_nLockFlags & LOCK_READONLY) return Result::Ok;
  DeviceLock lock(this->m_pDevice);
  glBindBuffer(GL_COPY_WRITE_BUFFER, m_nName);
  // Only the locked range goes up: a lock of 40..100 sends 60 bytes starting at offset 40.
  glBufferSubData(GL_COPY_WRITE_BUFFER, m_nLockOffset, m_nLockSize, m_contents.data() + m_nLockOffset);
  return Result::Ok;
}

template class GLBuffer<VertexBuffer>;
template class GLBuffer<IndexBuffer>;

}  // namespace Platform::Gfx
