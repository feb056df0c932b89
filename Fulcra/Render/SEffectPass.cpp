#include "Fulcra/Render/SEffectPass.h"

#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/CCompiledFx.h"
#include "Fulcra/Render/CCompiledFxLibrary.h"

void SEffectPass::Load(const char* fileName, bool vertexOnly) {
  m_pEffect = LoadCompiledFx(fileName);
  const SFxTechnique* technique = vertexOnly ? m_pEffect->FindTechnique() : nullptr;
  if (!vertexOnly && !m_pEffect->m_Techniques.empty()) technique = &m_pEffect->m_Techniques[0];
  if (!technique || technique->m_Passes.empty()) {
    FATAL("Effect file %s has no %s pass", fileName, vertexOnly ? "\"VS_Only\"" : "first");
  }
  m_pPass = &technique->m_Passes[0];
}

void SEffectPass::Release() {
  if (m_pEffect) ReleaseCompiledFx(m_pEffect);
  m_pEffect = nullptr;
  m_pPass = nullptr;
}
