/*
 * Keeps shader byte code so the device shader can be made again after a reset; one template serves
 * both vertex and pixel shaders.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "Fulcra/Render/CResource.h"
#include "Platform/Gfx/Device.h"

// A shader with a copy of its byte code.
template <class TShader>
class CResource_Shader : public CResourceFrom<TShader> {
 public:
  // The code is copied, so the caller's buffer may go once this returns.
  CResource_Shader(const void* code, uint32_t size)
      : m_Code(static_cast<const uint8_t*>(code), static_cast<const uint8_t*>(code) + size) {}
  void Restore() override;

 private:
  std::vector<uint8_t> m_Code;
};

using CResource_VertexShader = CResource_Shader<Platform::Gfx::VertexShader>;
using CResource_PixelShader = CResource_Shader<Platform::Gfx::PixelShader>;

CResource_VertexShader* CreateVertexShaderResource(const void* code, uint32_t size);
CResource_PixelShader* CreatePixelShaderResource(const void* code, uint32_t size);
