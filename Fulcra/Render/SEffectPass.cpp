/*
 * Loads a compiled effect and keeps one pass: the effect's first pass, or with vertexOnly the
 * first pass of the technique FindTechnique returns. A missing pass is fatal; Release clears both
 * pointers, so calling it twice is harmless.
 */
#include "Fulcra/Render/SEffectPass.h"

#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/CCompiledFx.h"
#include "Fulcra/Render/CCompiledFxLibrary.h"

void SEffectPass::Load(const char* fileName, bool vertexOnly) {
  m_pEffect = LoadCompiledFx(fileName);
  if (!vertexOnly) {
    m_pPass = m_pEffect->GetFirstPass();
  } else if (const SFxTechnique* technique = m_pEffect->FindTechnique(); technique && !technique->m_Passes.empty()) {
    m_pPass = &technique->m_Passes[0];
  }
  if (!m_pPass) FATAL("Effect file %s has no %s pass", fileName, vertexOnly ? "\"VS_Only\"" : "first");
}

void SEffectPass::Release() {
  if (m_pEffect) ReleaseCompiledFx(m_pEffect);
  m_pEffect = nullptr;
  m_pPass = nullptr;
}
