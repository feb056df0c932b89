#pragma once

#include <memory>

#include "Framework/App/ksModule.h"

namespace Kestrom {

namespace Debug {
class CDebugOutput;
}

// Debug drawing while a state wants it: the debug output with its renderers
// "dbg_text_2d" and "dbg_line", whose requests last one frame. Main thread only.
class CDebugModule : public IModule {
 public:
  static constexpr const char* kTextRenderer = "dbg_text_2d";
  static constexpr const char* kLineRenderer = "dbg_line";

  CDebugModule();
  ~CDebugModule() override;

  // Every renderer forgets the requests of the frame before.
  void Update() override;

  // Null while the module is stopped.
  Debug::CDebugOutput* GetOutput() const { return m_pOutput.get(); }

 protected:
  void OnStart() override;
  void OnStop() override;

 private:
  std::unique_ptr<Debug::CDebugOutput> m_pOutput;
};

extern CDebugModule* g_pDebugModule;

}  // namespace Kestrom
