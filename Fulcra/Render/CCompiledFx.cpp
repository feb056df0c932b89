/*
 * Runs the compiled effects once they are loaded. CreateShaders turns each program's bytecode into
 * device shader resources and then frees the bytes. The lookups find techniques, passes, constants
 * and samplers by exact name, searching in order. The setters upload values to the registers that
 * the found entries name, and each setter skips a null entry.
 */
#include "Fulcra/Render/CCompiledFx.h"

#include <cstring>

#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CResource_Shader.h"
#include "Fulcra/Render/CShaderUtilsDx.h"

namespace {

const SFxConstant* FindConstant(const SFxProgram& program, const char* name) {
  // Only the third constant table is searched, and the first entry with that exact name wins.
  for (const SFxConstant& constant : program.m_aTables[2]) {
    if (constant.m_szName == name) return &constant;
  }
  return nullptr;
}

template <class TResource>
auto ShaderObject(CResource* shader) {
  // A null resource gives a null object, so ApplyPass unbinds that shader stage.
  return shader ? static_cast<TResource*>(shader)->GetObject() : nullptr;
}

}  // namespace

CCompiledFx::~CCompiledFx() {
  for (SFxTechnique& technique : m_Techniques) {
    for (SFxPass& pass : technique.m_Passes) {
      for (SFxProgram* program : {&pass.m_Vertex, &pass.m_Pixel}) {
        // Programs that never got a shader, because they had no code or were low-shader pixel
        // programs, are skipped.
        if (program->m_pShader) DeleteDeviceResource(program->m_pShader);
      }
    }
  }
}

void CCompiledFx::CreateShaders() {
  for (SFxTechnique& technique : m_Techniques) {
    for (SFxPass& pass : technique.m_Passes) {
      for (SFxProgram* program : {&pass.m_Vertex, &pass.m_Pixel}) {
        // The size is taken here, before the code is emptied below.
        const uint32_t size = static_cast<uint32_t>(program->m_Code.size());
        if (!program->m_bHasCode) continue;
        if (program->m_bVertex) {
          program->m_pShader = CreateVertexShaderResource(program->m_Code.data(), size);
        } else if (!g_Display.m_bLowShaders) {
          program->m_pShader = CreatePixelShaderResource(program->m_Code.data(), size);
        }
        // The bytecode is freed in every case, including a pixel program that was never turned
        // into a shader.
        program->m_Code = {};
      }
    }
  }
}

const SFxTechnique* CCompiledFx::FindTechnique() const {
  for (const SFxTechnique& technique : m_Techniques) {
    if (technique.m_szName == "VS_Only") return &technique;
  }
  return nullptr;
}

const SFxPass* CCompiledFx::GetFirstPass() const {
  if (m_Techniques.empty() || m_Techniques[0].m_Passes.empty()) return nullptr;
  return &m_Techniques[0].m_Passes[0];
}

const SFxConstant* CCompiledFx::FindVertexConstant(const SFxPass& pass, const char* name) {
  return FindConstant(pass.m_Vertex, name);
}

const SFxConstant* CCompiledFx::FindPixelConstant(const SFxPass& pass, const char* name) {
  return FindConstant(pass.m_Pixel, name);
}

const SFxSampler* CCompiledFx::FindSampler(const SFxPass& pass, const char* name) {
  for (const SFxSampler& sampler : pass.m_Samplers) {
    if (sampler.m_szName == name) return &sampler;
  }
  return nullptr;
}

void CCompiledFx::ApplyPass(const SFxPass& pass) {
  g_pDevice->SetVertexShader(ShaderObject<CResource_VertexShader>(pass.m_Vertex.m_pShader));
  g_pDevice->SetPixelShader(ShaderObject<CResource_PixelShader>(pass.m_Pixel.m_pShader));
}

void CCompiledFx::SetVertexMatrix(const SFxConstant* entry, const Matrix4& matrix) {
  SetVertexMatrices(entry, &matrix, 1);
}

void CCompiledFx::SetVertexMatrices(const SFxConstant* entry, const Matrix4* matrices, uint32_t count) {
  static_assert(sizeof(Matrix4) == 16 * sizeof(float), "matrices upload as consecutive registers");
  // A Matrix4 is sixteen floats, which is four four-float registers. A count of 2 therefore
  // uploads 8 registers from m_nRegister on, reading the matrices as one contiguous run.
  if (entry) g_pDevice->SetVertexShaderConstantF(entry->m_nRegister, matrices[0].m, 4 * count);
}

void CCompiledFx::SetVertexVector(const SFxConstant* entry, const float (&values)[4]) {
  if (entry) g_pDevice->SetVertexShaderConstantF(entry->m_nRegister, values, 1);
}

void CCompiledFx::SetPixelScalar(const SFxConstant* entry, float value) {
  // The value is copied into all four components because a pixel register is uploaded whole.
  const float spread[4] = {value, value, value, value};
  if (entry) g_pDevice->SetPixelShaderConstantF(entry->m_nRegister, spread, 1);
}

void CCompiledFx::SetSamplerTexture(const SFxSampler* sampler, TextureRecord* texture) {
  if (sampler) SetDeviceTexture(sampler->m_nRegister, texture);
}
