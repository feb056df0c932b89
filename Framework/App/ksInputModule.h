#pragma once

#include <memory>

#include "Framework/App/ksModule.h"

namespace Kestrom {

class CInput;

// Owns the framework input while it runs (for the whole program) and updates it once a frame
// with the frame timer's step.
class CInputModule : public IModule {
 public:
  CInputModule();
  ~CInputModule() override;

  void Update() override;

  // Null while the module is stopped.
  CInput* GetInput() const { return m_pInput.get(); }

 protected:
  void OnStart() override;
  void OnStop() override;

 private:
  std::unique_ptr<CInput> m_pInput;
};

extern CInputModule* g_pInputModule;

// The running input module's input; null without one.
inline CInput* CurrentInput() { return g_pInputModule ? g_pInputModule->GetInput() : nullptr; }

}  // namespace Kestrom
