/*
 * Compiles Direct3D 9 shader byte code with MojoShader, refuses byte code meant for the other
 * stage, and deletes the compiled shader when the last reference is released.
 */
#include "Platform/Gfx/GLShader.h"

#include <mojoshader.h>

#include <cstdio>

#include "Platform/Gfx/GLDevice.h"

namespace Platform::Gfx {

template <class Interface, bool kVertex>
Result GLShader<Interface, kVertex>::Create(GLDevice* device, const void* code, uint32_t size, Interface** shader) {
  MOJOSHADER_glShader* compiled =
      MOJOSHADER_glCompileShader(static_cast<const unsigned char*>(code), size, nullptr, 0, nullptr, 0);
  if (!compiled) {
    std::fprintf(stderr, "shader: %s\n", MOJOSHADER_glGetError());
    return Result::InvalidCall;
  }
  const MOJOSHADER_shaderType expected = kVertex ? MOJOSHADER_TYPE_VERTEX : MOJOSHADER_TYPE_PIXEL;
  // Pixel-shader byte code handed to the vertex path, or the reverse, is deleted and refused.
  if (MOJOSHADER_glGetShaderParseData(compiled)->shader_type != expected) {
    MOJOSHADER_glDeleteShader(compiled);
    return Result::InvalidCall;
  }
  *shader = new GLShader(device, compiled);
  return Result::Ok;
}

template <class Interface, bool kVertex>
GLShader<Interface, kVertex>::~GLShader() {
  // The lock is held while the device drops its record of this shader, before the compiled object
  // is deleted.
  DeviceLock lock(this->m_pDevice);
  this->m_pDevice->Forget(this);
  MOJOSHADER_glDeleteShader(m_pShader);
}

// Explicit instantiations are needed because the member definitions exist only in this file.
template class GLShader<VertexShader, true>;
template class GLShader<PixelShader, false>;

}  // namespace Platform::Gfx
