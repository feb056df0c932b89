#pragma once

// One running effect, made from a description by the effect manager: its elements in
// update order (the emitters first, then the other sections' elements in file order, the
// renderer last), which it owns and deletes last to first.

#include <cstdint>
#include <memory>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/World/CEffectBase.h"

class CEffectDesc;
class CElemStandartEmiter;
class CDefaultRender;

class CEffectInstance : public CMemWatch {
 public:
  CEffectInstance(CEffectDesc& desc, const char* directory);
  ~CEffectInstance() override;
  CEffectInstance(const CEffectInstance&) = delete;
  CEffectInstance& operator=(const CEffectInstance&) = delete;

  // Adds an element for each section kind the instance has none of yet, then loads every
  // element again from the description.
  void Restart(CEffectDesc& desc);
  // Whether the effect runs: its emitter is alive or emitting. Never without an emitter.
  bool IsRunning() const;

  std::vector<std::unique_ptr<CEffectBase>> m_aElements;
  CEffectDesc* m_pDesc;
  uint32_t m_nId;
  char m_szDirectory[512];
  CElemStandartEmiter* m_pEmitter = nullptr;
  CDefaultRender* m_pRenderer = nullptr;

 private:
  // The element a section kind makes, loaded; null for kinds without one.
  std::unique_ptr<CEffectBase> MakeElement(int32_t kind, CEffectDesc& desc) const;
  bool HasElementOfKind(int32_t kind) const;
  void FindEmitterAndRenderer();
};
