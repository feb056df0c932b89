/*
 * Makes vertex or pixel shaders from their kept byte code; the CreateShader overload is picked by
 * the object pointer's type.
 */
#include "Fulcra/Render/CResource_Shader.h"

#include "Fulcra/Program/EngineDisplay.h"

using namespace Platform::Gfx;

namespace {

Result CreateShader(const std::vector<uint8_t>& code, VertexShader** shader) {
  return g_pDevice->CreateVertexShader(code.data(), static_cast<uint32_t>(code.size()), shader);
}

Result CreateShader(const std::vector<uint8_t>& code, PixelShader** shader) {
  return g_pDevice->CreatePixelShader(code.data(), static_cast<uint32_t>(code.size()), shader);
}

}  // namespace

template <class TShader>
void CResource_Shader<TShader>::Restore() {
  if (!g_pDevice || this->m_pObject) return;
  if (CreateShader(m_Code, &this->m_pObject) != Result::Ok) this->m_pObject = nullptr;
}

// Restore is defined only here, so these explicit instantiations are what let other files use the
// two shader resource types without link errors.
template class CResource_Shader<VertexShader>;
template class CResource_Shader<PixelShader>;

CResource_VertexShader* CreateVertexShaderResource(const void* code, uint32_t size) {
  return MakeDeviceResource<CResource_VertexShader>(code, size);
}

CResource_PixelShader* CreatePixelShaderResource(const void* code, uint32_t size) {
  return MakeDeviceResource<CResource_PixelShader>(code, size);
}
