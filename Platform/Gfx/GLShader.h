/*
 * Wraps one MojoShader-compiled shader as a reference-counted device object. Instances come only
 * from Create, and the private destructor runs through Release.
 */
#pragma once

#include "Platform/Gfx/GLResource.h"

struct MOJOSHADER_glShader;

namespace Platform::Gfx {

// Direct3D 9 shader byte code turned into GLSL by MojoShader.
template <class Interface, bool kVertex>
class GLShader final : public GLResource<Interface> {
 public:
  // Returns InvalidCall when the byte code doesn't compile or belongs to the other stage. The new
  // shader starts with one reference.
  static Result Create(GLDevice* device, const void* code, uint32_t size, Interface** shader);

  MOJOSHADER_glShader* GetShader() const { return m_pShader; }

 private:
  GLShader(GLDevice* device, MOJOSHADER_glShader* shader) : GLResource<Interface>(device), m_pShader(shader) {}
  ~GLShader() override;

  MOJOSHADER_glShader* m_pShader;
};

using GLVertexShader = GLShader<VertexShader, true>;
using GLPixelShader = GLShader<PixelShader, false>;

}  // namespace Platform::Gfx
