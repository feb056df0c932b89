#pragma once

class CCompiledFx;
struct SFxPass;

// A material's hold on a compiled effect and the pass it draws with.
struct SEffectPass {
  // The first pass of the first technique, or of "VS_Only"; an effect without it is fatal.
  void Load(const char* fileName, bool vertexOnly = false);
  void Release();

  CCompiledFx* m_pEffect = nullptr;
  const SFxPass* m_pPass = nullptr;
};
