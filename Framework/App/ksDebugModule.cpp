/*
 * Registers itself as the global debug module while it exists, and creates the debug output with
 * its text and line renderers on start; each frame's Update clears the requests of the frame
 * before.
 */
#include "Framework/App/ksDebugModule.h"

#include "Framework/App/ksDR_Line.h"
#include "Framework/App/ksDR_Text2D.h"
#include "Framework/App/ksDebugOutput.h"

namespace Kestrom {

CDebugModule* g_pDebugModule = nullptr;

CDebugModule::CDebugModule() : IModule("DebugModule", MODULE_DEBUG) { g_pDebugModule = this; }

CDebugModule::~CDebugModule() { g_pDebugModule = nullptr; }

void CDebugModule::Update() { m_pOutput->NewFrame(); }

void CDebugModule::OnStart() {
  // A fresh output on every start, so a restarted module begins with no requests.
  m_pOutput = std::make_unique<Debug::CDebugOutput>();
  m_pOutput->AddRenderer(kTextRenderer, new Debug::CDR_Text2D(nullptr));
  m_pOutput->AddRenderer(kLineRenderer, new Debug::CDR_Line);
}

void CDebugModule::OnStop() { m_pOutput.reset(); }

}  // namespace Kestrom
